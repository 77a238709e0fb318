/*
 * Checks that scaling a point count and adding extra points gives a truncated whole number, capped
 * at INT_MAX.
 */
#include "PointCount.h"
#include "Parameters.h"

#include <gtest/gtest.h>

#include <climits>

TEST(PointCount, ScaledCountsNeverOverflow) {
    const struct {
        int points;
        double factor;
        int extra;
        int scaled;
    } cases[] = {
        {100000, 0.16, 100, 16100},
        {100000, 0.1, 0, 10000},
        {20000, 0.16, 200, 3400},
        {Parameters::maxPointsForFraming, 1.0, 100, Parameters::maxPointsForFraming + 100},
        {INT_MAX, 1.0, 100, INT_MAX},
        {INT_MAX, 1.0, INT_MAX, INT_MAX},
        {INT_MAX, 0.999999, 0, 2147481499},
        {0, 1.0, 0, 0},
        {5, 0.0, 0, 0},
    };
    // INT_MAX x 0.999999 is about 2147481499.5 and truncates to 2147481499; INT_MAX + 100 does not
    // fit an int and gives INT_MAX.
    for (const auto& c : cases)
        EXPECT_EQ(pointCount::scaled(c.points, c.factor, c.extra), c.scaled)
            << c.points << " x " << c.factor << " + " << c.extra;
}
