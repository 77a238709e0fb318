/*
 * Checks the range of Random's integers and of two forms derived from them, their rough
 * uniformity, and that a seed repeats its stream. The state belongs to the calling thread, so each
 * test seeds before it draws.
 */
#include "Random.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

TEST(Random, StaysInRangeAndDerivedFormsAreHalfOpen) {
    Random::seed(1);
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t r = Random::next();
        ASSERT_LE(r, Random::kMax);
        double u = r * Random::kInverse31;
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        double s = Random::signedUnit();
        ASSERT_GE(s, -1.0);
        ASSERT_LT(s, 1.0);
    }
}

TEST(Random, IsRoughlyUniformOverSixteenBins) {
    Random::seed(42);
    std::array<int, 16> bins{};
    const int n = 160000;
    // A draw below 2^31 shifted right by 27 leaves 0 to 15, which is the bin index.
    for (int i = 0; i < n; ++i)
        ++bins[Random::next() >> 27];
    // The expected count is 10000 a bin, so 9500 and 10500 are already out.
    for (int count : bins) {
        EXPECT_GT(count, n / 16 * 0.95);
        EXPECT_LT(count, n / 16 * 1.05);
    }
}

TEST(Random, SameSeedGivesSameStreamAndThreadsAreIndependent) {
    Random::seed(7);
    std::uint32_t first = Random::next();
    std::uint32_t second = Random::next();
    Random::seed(7);
    EXPECT_EQ(Random::next(), first);

    std::uint32_t inThread = 0;
    std::thread worker([&] {
        Random::seed(7);
        inThread = Random::next();
    });
    worker.join();
    EXPECT_EQ(inThread, first);
    // The worker's draws did not advance this thread's stream.
    EXPECT_EQ(Random::next(), second);
}
