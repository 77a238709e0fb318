#include "MapChoice.h"
#include "Random.h"
#include "Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {
// The random values at which a choice can change: each running sum's threshold R = floor(s 2^31)
// and its neighbours, plus both ends of the range.
std::vector<std::uint32_t> edges(const Skeleton& s) {
    std::vector<std::uint32_t> values = {0u, 1u, 0x7FFFFFFEu, 0x7FFFFFFFu};
    float sum = 0;
    for (int i = 1; i <= s.nb; ++i) {
        sum += s.probabilities[i];
        const double t = std::floor(static_cast<double>(sum) * 2147483648.0);
        for (double d : {-1.0, 0.0, 1.0, 2.0})
            if (t + d >= 0 && t + d <= 0x7FFFFFFF)
                values.push_back(static_cast<std::uint32_t>(t + d));
    }
    return values;
}
} // namespace

// The loop's choice works on the random integer R itself; it must pick the map and move the
// colour coordinate exactly as the linear scan of u = R / 2^31 does, at every edge.
TEST(MapChoiceTest, ChoosesWhatTheScanChoosesAtEveryEdge) {
    std::vector<Skeleton> skeletons;
    skeletons.emplace_back("dragon");
    for (int n : {1, 3, 5, 16, 64}) {
        Random::seed(static_cast<std::uint64_t>(n));
        Skeleton s(n);
        s.randomize();
        skeletons.push_back(s);
    }
    Skeleton uneven(4); // a zero probability, equal ones, and sums that round above 1
    const float p[] = {0.0f, 0.1f, 0.0f, 0.45f, 0.45000002f};
    for (int i = 1; i <= 4; ++i)
        uneven.probabilities[i] = p[i];
    skeletons.push_back(uneven);
    Skeleton short3(3); // sums ending below 1: large R go to the last map
    short3.probabilities[1] = short3.probabilities[2] = short3.probabilities[3] = 0.3f;
    skeletons.push_back(short3);

    for (const Skeleton& s : skeletons) {
        const MapChoice choice(s);
        for (std::uint32_t r : edges(s))
            for (float before : {0.0f, 0.37f, 1.0f}) {
                float expected = before, actual = before;
                const int map = s.chooseMap(r * RandomStream::kInverse31, expected);
                ASSERT_EQ(choice.choose(r, actual), map) << s.nb << " maps, R " << r;
                ASSERT_EQ(actual, expected) << s.nb << " maps, R " << r;
            }
    }
}
