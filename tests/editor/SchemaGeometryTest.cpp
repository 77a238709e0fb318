/*
 * Checks the schema's geometry in three steps: where its square lies in the window, how pixels and
 * skeleton coordinates convert into each other, and how stepping through the slots wraps around.
 */
#include "SchemaPlacement.h"
#include "SchemaView.h"
#include "SlotStep.h"

#include <gtest/gtest.h>

TEST(SchemaPlacement, SquareAtTheRightOrAtTheBottom) {
    struct Case {
        int width, height;
        float closeEdge;
        int centerX, centerY;
        float size;
    };
    // The size is the shorter side times closeEdge, and the centre lies half the shorter side from
    // the right or bottom edge. For 601 x 451 the half is 225 in whole pixels, so centerX is 601 -
    // 225 = 376.
    const Case cases[] = {
        {600, 450, 0.6f, 375, 225, 270},    {450, 600, 0.6f, 225, 375, 270},
        {500, 500, 0.6f, 250, 250, 300},    {800, 600, 0.6f, 500, 300, 360},
        {601, 451, 0.5f, 376, 225, 225.5f}, {451, 601, 1.0f, 225, 376, 451},
    };
    for (const Case& c : cases) {
        SchemaPlacement p = SchemaPlacement::of(c.width, c.height, c.closeEdge);
        EXPECT_EQ(p.centerX, c.centerX) << c.width << " x " << c.height;
        EXPECT_EQ(p.centerY, c.centerY) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(p.size, c.size) << c.width << " x " << c.height;
    }
}

TEST(SchemaView, PointerAndSkeletonCoordinatesMeet) {
    SchemaView view(375, 225, 270);
    EXPECT_FLOAT_EQ(view.skeletonX(375), 0);
    EXPECT_FLOAT_EQ(view.skeletonY(225), 0);
    // (510 - 375) / 270 = 0.5.
    EXPECT_FLOAT_EQ(view.skeletonX(510), 0.5f);
    EXPECT_FLOAT_EQ(view.skeletonY(90), 0.5f) << "skeleton y grows upwards";
    EXPECT_FLOAT_EQ(view.skeletonX(307) - view.skeletonX(357), -50 / 270.0f);
    // Converting to float and back must give the same pixel, so the way back may not lose one by
    // truncation.
    for (int px : {0, 240, 307, 509, 599}) {
        EXPECT_EQ(view.pixelX(view.skeletonX(px)), px);
        EXPECT_EQ(view.pixelY(view.skeletonY(px)), px);
    }
}

// Slots run from 0 to the number of maps, so two maps give the cycle 0, 1, 2.
TEST(SlotStep, WrapsThroughTheGeneralFrame) {
    EXPECT_EQ(SlotStep::previous(1, 2), 0);
    EXPECT_EQ(SlotStep::previous(0, 2), 2);
    EXPECT_EQ(SlotStep::next(2, 2), 0);
    EXPECT_EQ(SlotStep::next(0, 2), 1);
    for (int start : {0, 1}) {
        EXPECT_EQ(SlotStep::next(start, 1), 1 - start) << "one map: slots 0 and 1 alternate";
        EXPECT_EQ(SlotStep::previous(start, 1), 1 - start);
    }
}
