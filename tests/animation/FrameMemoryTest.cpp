/*
 * Checks the memory estimate for an animation's images: how many frames and copies a kind of
 * animation holds, how many bytes they take, and the limit they are compared with. The counts from
 * frames and copies are the kind of input that bytes expects, and budget gives the limit.
 */
#include "FrameMemory.h"
#include "AnimationKind.h"
#include "ImageMemory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// With 50 frames per cycle a rotation holds 100 frames and a transition 51. Only a transition
// meant for a file adds copies, one for each frame.
TEST(FrameMemory, FramesAndCopiesOfEachAnimation) {
    const struct {
        int kind;
        bool forFile;
        long long frames;
        long long copies;
    } cases[] = {
        {AnimationKind::zoom, false, 50, 0},       {AnimationKind::zoom, true, 50, 0},
        {AnimationKind::rotation, false, 100, 0},  {AnimationKind::rotation, true, 100, 0},
        {AnimationKind::transition, false, 51, 0}, {AnimationKind::transition, true, 51, 51},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FrameMemory::frames(c.kind, 50), c.frames) << c.kind;
        EXPECT_EQ(FrameMemory::copies(c.kind, 50, c.forFile), c.copies) << c.kind;
    }
    EXPECT_EQ(FrameMemory::frames(AnimationKind::rotation, INT_MAX), 2LL * INT_MAX)
        << "no int overflow";
}

// Grey byte 1, hit counter 4, rgb bytes 3 and colour floats 12 per pixel.
TEST(FrameMemory, BytesOfTheFrameImages) {
    // 270,000 pixels. Copies carry no hit counter, so they cost 1 byte per pixel in grey and 16 in
    // colour, even with true density: 51 frames and 51 copies of 19,200 grey pixels take 4,896,000
    // + 979,200 = 5,875,200 bytes.
    const std::uint64_t px = 600 * 450;
    const struct {
        long long frames, copies;
        int width, height;
        bool color, trueDensity;
        std::uint64_t bytes;
    } cases[] = {
        {50, 0, 600, 450, false, true, 50 * 5 * px},
        {50, 0, 600, 450, false, false, 50 * 1 * px},
        {100, 0, 600, 450, true, true, 100 * 20 * px},
        {100, 0, 600, 450, true, false, 100 * 16 * px},
        {51, 51, 160, 120, false, true, 51 * 5 * 19200 + 51 * 1 * 19200},
        {51, 51, 160, 120, true, true, 51 * 20 * 19200 + 51 * 16 * 19200},
        {2000, 0, 600, 450, true, true, 10'800'000'000ULL},
        {0, 0, 600, 450, true, true, 0},
        {10, 0, 0, 450, true, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameMemory::bytes(c.frames, c.copies, c.width, c.height, c.color, c.trueDensity),
                  c.bytes)
            << c.frames << " + " << c.copies << " frames of " << c.width << " x " << c.height;
}

TEST(FrameMemory, HugeCountsSaturateInsteadOfWrappingAround) {
    // About 4.29e9 frames x 225e6 pixels x 20 bytes is 1.93e19, just above the 64-bit limit of
    // 1.84e19.
    EXPECT_EQ(FrameMemory::bytes(2LL * INT_MAX, 0, 15000, 15000, true, true), UINT64_MAX);
    EXPECT_EQ(FrameMemory::bytes(1LL << 40, 1LL << 40, 15000, 15000, false, true), UINT64_MAX);
    // The left side is 9e12 bytes, which does not overflow, so this compares a true size with the
    // budget.
    EXPECT_GT(FrameMemory::bytes(2000, 0, 15000, 15000, true, true), FrameMemory::budget())
        << "a rotation of 1000 frames per cycle at the largest size never fits";
}

TEST(FrameMemory, BudgetIsHalfThePhysicalMemory) {
    const std::uint64_t physical = ImageMemory::physical();
    ASSERT_GT(physical, 0u);
    EXPECT_EQ(FrameMemory::budget(), physical / 2);
}

} // namespace
