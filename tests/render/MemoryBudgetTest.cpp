/*
 * Checks the arithmetic that limits the number of workers: the writer's share comes off the budget
 * first, and the rest is divided by the bytes of one worker's image, rounded down.
 */
#include "MemoryBudget.h"
#include "ImageMemory.h"

#include <gtest/gtest.h>

TEST(MemoryBudget, WorkersAreCappedSoThatTheirImagesFit) {
    const std::uint64_t gib = 1ULL << 30;
    std::uint64_t colour = ImageMemory::densityImageBytes(15000, 15000, true, true);
    EXPECT_EQ(colour, 20ULL * 15000 * 15000);
    EXPECT_EQ(ImageMemory::densityImageBytes(800, 600, false, true), 5ULL * 800 * 600);
    EXPECT_EQ(ImageMemory::densityImageBytes(800, 600, false, false), 1ULL * 800 * 600);
    std::uint64_t writer = MemoryBudget::writerBytes(15000, 15000);

    // 15000 x 15000 in colour is 4.5e9 bytes a worker plus 0.9e9 for the PNG rows.
    EXPECT_EQ(MemoryBudget::workersWithin(16, colour, writer, 12 * gib), 2);
    // 24 GiB is about 25.8e9 bytes; less 0.9e9, divided by 4.5e9, that is 5.5, so 5 workers.
    EXPECT_EQ(MemoryBudget::workersWithin(16, colour, writer, 24 * gib), 5);
    EXPECT_EQ(MemoryBudget::workersWithin(16, colour, writer, 4 * gib), 0);
    // Ample memory never raises the number asked for, though 0 becomes 1.
    EXPECT_EQ(MemoryBudget::workersWithin(3, 1000, 0, 12 * gib), 3);
    EXPECT_EQ(MemoryBudget::workersWithin(0, 1000, 0, 12 * gib), 1);
    EXPECT_GT(ImageMemory::physical(), 0u);
    EXPECT_LT(MemoryBudget::defaultBudget(), ImageMemory::physical());
}
