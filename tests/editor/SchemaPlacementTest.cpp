/*
 * Checks where the schema's square is placed for wide, tall and square windows.
 */
#include "SchemaPlacement.h"

#include <gtest/gtest.h>

TEST(SchemaPlacement, SquareAtTheRightOrAtTheBottom) {
    struct Case {
        int width, height;
        float closeEdge;
        int centerX, centerY;
        float size;
    };
    // For 800 x 600 the shorter side is 600, which gives a size of 600 * 0.6 = 360 and a centre at
    // 800 - 300 = 500. An equal width and height puts it in the middle.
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
