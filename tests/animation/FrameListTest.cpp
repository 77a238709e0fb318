/*
 * Checks that a list of frames is extended with its own mirror image, so that it plays forward and
 * then back. Small density images with different lit pixels stand for the frames, and samePixels
 * tells which frame a copy came from.
 */
#include "FrameList.h"
#include "ImageDensity.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Frames told apart by the pixel they light.
ImageDensity* frameLighting(int x) {
    auto* frame = new ImageDensity(4, 2, false);
    frame->addPoint(x, 1);
    frame->addPoint(x, 1);
    frame->draw();
    return frame;
}

// Dimensions are compared first, so memcmp runs only when both images have the same width and
// height.
bool samePixels(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.gray, b.gray, static_cast<size_t>(a.size)) == 0;
}

TEST(FrameList, ReversedCopiesPlayTheFramesForwardAndBack) {
    std::vector<Image*> frames = {frameLighting(0), frameLighting(1), frameLighting(2)};
    FrameList::appendReversedCopies(frames);
    ASSERT_EQ(frames.size(), 6u);
    const int shows[] = {0, 1, 2, 2, 1, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(samePixels(*frames[i], *frames[shows[i]])) << "frame " << i;
    // If the source frames looked alike, the loop above would pass for any order.
    EXPECT_FALSE(samePixels(*frames[0], *frames[1]));
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(dynamic_cast<ImageDensity*>(frames[i]), nullptr) << "copy " << i << " is plain";
        // 5 - i is the source of copy i: 3 comes from 2, 4 from 1, 5 from 0.
        EXPECT_NE(frames[i]->gray, frames[5 - i]->gray) << "copy " << i << " has its own pixels";
    }
    FrameList::clear(frames);
    EXPECT_TRUE(frames.empty());
}

TEST(FrameList, NoFramesNoCopies) {
    std::vector<Image*> frames;
    FrameList::appendReversedCopies(frames);
    EXPECT_TRUE(frames.empty());
}

} // namespace
