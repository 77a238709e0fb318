#include "PixelGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The loop tests and indexes a pixel in one branch-free step; it must agree with the plain test
// on every position, the edges, huge values and values that are not numbers included.
TEST(PixelGridTest, LocateAgreesWithThePlainTest) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float positions[] = {-inf,     -3e9f,   -2147483648.0f, -70000.5f, -1.0f,
                               -0.9999f, -0.5f,   -0.0f,          0.0f,      0.25f,
                               5.5f,     6.999f,  7.0f,           7.5f,      9.0f,
                               4.3e9f,   3e38f,   inf,            nan};
    const PixelGrid grid(8, 7);
    for (float fx : positions)
        for (float fy : positions) {
            std::uint32_t index = 12345;
            const bool in = grid.locate(fx, fy, index);
            ASSERT_EQ(in, grid.inside(fx, fy)) << fx << ", " << fy;
            if (in) {
                ASSERT_EQ(index, grid.index(fx, fy)) << fx << ", " << fy;
            }
        }
}
