/*
 * Checks that SchemaView converts pixels to skeleton coordinates and back to the same pixel.
 */
#include "SchemaView.h"

#include <gtest/gtest.h>

TEST(SchemaView, PointerAndSkeletonCoordinatesMeet) {
    SchemaView view(375, 225, 270);
    EXPECT_FLOAT_EQ(view.skeletonX(375), 0);
    EXPECT_FLOAT_EQ(view.skeletonY(225), 0);
    // Half of 270 is 135 pixels: 510 = 375 + 135 and 90 = 225 - 135.
    EXPECT_FLOAT_EQ(view.skeletonX(510), 0.5f);
    EXPECT_FLOAT_EQ(view.skeletonY(90), 0.5f) << "skeleton y grows upwards";
    EXPECT_FLOAT_EQ(view.skeletonX(307) - view.skeletonX(357), -50 / 270.0f);
    for (int px : {0, 240, 307, 509, 599}) {
        EXPECT_EQ(view.pixelX(view.skeletonX(px)), px);
        EXPECT_EQ(view.pixelY(view.skeletonY(px)), px);
    }
}
