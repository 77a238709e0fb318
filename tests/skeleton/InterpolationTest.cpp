/*
 * Checks the ways of moving between maps: a straight blend of coefficients, the spiral path
 * between two points of the plane, and the zoom that carries a viewing frame into a map. In the
 * blend and the spiral, t weights the first argument, so t = 1 gives the first and t = 0 the
 * second; in zoomFrame, t runs from the start frame to the map. The fixed point search is tested
 * both where an orbit converges and where it does not.
 */
#include "Expect.h"
#include "Skeleton.h"
#include "Spiral.h"
#include "SystemFixture.h"

#include <cmath>

using InterpolationTest = SystemFixture;

namespace {

const Function dragon1(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

} // namespace

TEST(Blend, FunctionWeightsTheFirstByT) {
    Function a(1, 2, 3, 4, 5, 6), b(-1, 0, 1, 0, -1, 2);
    struct Case {
        float t;
        Function expected;
    };
    // At t = 0.25 the first coefficient is 0.25 * 1 + 0.75 * -1 = -0.5 and the last is 0.25 * 6 +
    // 0.75 * 2 = 3.
    const Case cases[] = {{1, a},
                          {0, b},
                          {0.5f, Function(0, 1, 2, 2, 2, 4)},
                          {0.25f, Function(-0.5f, 0.5f, 1.5f, 1, 0.5f, 3)}};
    for (const Case& k : cases) {
        Function f;
        f.interpolate(a, b, k.t);
        EXPECT_TRUE(sameFrame(f, k.expected, 1e-6f)) << k.t;
        EXPECT_TRUE(variablesMatch(f));
    }
}

TEST(Blend, SkeletonBlendsEverySlotAndKeepsTheSelection) {
    Skeleton s1(3), s2(3);
    s1.randomize();
    s2.randomize();
    // Gives slot 0 a frame of its own, so that leaving it out of the blend would show.
    s1.functions[0] = Function(2, 0, 0, 2, 1, 0);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        Skeleton blend(3);
        blend.selectedFunction = 2;
        // Slot 5 lies beyond the three maps in use and marks the end of what interpolate may
        // write.
        blend.functions[5] = Function(9, 9, 9, 9, 9, 9);
        blend.interpolate(s1, s2, t);
        for (int i = 0; i <= 3; ++i) {
            Function expected;
            expected.interpolate(s1.functions[i], s2.functions[i], t);
            // The tolerance is 0, so the skeleton has to produce exactly what
            // Function::interpolate gives for the slot.
            EXPECT_TRUE(sameFrame(blend.functions[i], expected, 0)) << t << " slot " << i;
        }
        EXPECT_EQ(blend.selectedFunction, 2);
        EXPECT_EQ(blend.functions[5].x1, 9);
        float total = 0;
        for (int i = 1; i <= 3; ++i)
            total += blend.functions[i].area();
        // The probabilities follow from the areas of the blended maps; they are not a blend of the
        // two old sets, which would generally differ.
        EXPECT_FLOAT_EQ(blend.probabilities[1], blend.functions[1].area() / total);
    }
    Skeleton self(3);
    self.interpolate(s1, s1, 0.37f);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(sameFrame(self.functions[i], s1.functions[i], 1e-6f));
}

TEST(SpiralPath, EndsAngleAndLength) {
    struct Case {
        PlanePoint z1, z2;
        float t;
        PlanePoint expected;
    };
    // A half turn has two equally short ways. The path runs counter-clockwise from z2 to z1, so
    // swapping the ends in the first two cases moves the midpoint to the other side. In the length
    // case, the square root of 8 * 2 is 4, where a linear blend would give 5.
    const Case cases[] = {
        {{-1, 0}, {1, 0}, 0.5f, {0, 1}},                // half a turn goes counter-clockwise
        {{1, 0}, {-1, 0}, 0.5f, {0, -1}},               // ... from either end
        {{0, 3}, {2, 0}, 0, {2, 0}},                    // t = 0 gives z2
        {{0, 3}, {2, 0}, 1, {0, 3}},                    // t = 1 gives z1
        {{8, 0}, {2, 0}, 0.5f, {4, 0}},                 // lengths blend geometrically
        {{0, -1}, {0, 1}, 0.5f, {-1, 0}},               // again the counter-clockwise half turn
        {{1, -0.01f}, {1, 0.01f}, 0.5f, {1.00005f, 0}}, // the short way across the x axis
        {{0, 0}, {0, 0}, 0.5f, {0, 0}},
    };
    for (const Case& k : cases) {
        PlanePoint p = spiral(k.z1, k.z2, k.t);
        EXPECT_NEAR(p.x, k.expected.x, 1e-5) << k.z1.x << "," << k.z1.y << " t " << k.t;
        EXPECT_NEAR(p.y, k.expected.y, 1e-5) << k.z1.x << "," << k.z1.y << " t " << k.t;
    }
    // Squaring these components would overflow a float.
    PlanePoint huge = spiral({2e38f, 2e38f}, {2e38f, 2e38f}, 0.5f);
    // The length itself, about 2.83e38, still fits a float, so a finite result is possible.
    EXPECT_TRUE(std::isfinite(huge.x));
    EXPECT_NEAR(huge.x / 2e38f, 1, 1e-5);
}

TEST_F(InterpolationTest, FixedPointOfTheDragonsFirstMap) {
    float x, y;
    // Setting the map equal to its argument gives y = x from the second equation and then x =
    // -0.25 from the first.
    dragon1.fixedPoint(x, y);
    EXPECT_NEAR(x, -0.25f, 1e-4);
    EXPECT_NEAR(y, -0.25f, 1e-4);
}

// Maps with exact float coefficients that fix q = (0.25, -0.75): c = q - A q. Ratios close to 1
// are where an orbit from the origin crawls towards the fixed point.
TEST_F(InterpolationTest, FixedPointOfContractingAffineMapsIsExact) {
    const float q[2] = {0.25f, -0.75f};
    // Powers of two keep these coefficients exact. At the ratio 1 - 1/8192 an orbit still has
    // about 37 percent of its starting distance after 8192 steps, so plain iteration would need a
    // very long run to reach the tolerance.
    const float nearOne = 1 - 1.0f / 8192, turn = 1.0f / 256;
    const struct {
        float a11, a12, a21, a22;
    } linearParts[] = {
        {0.5f, 0, 0, 0.5f},
        {nearOne, 0, 0, nearOne},
        {1 - 1.0f / 4096, -turn, turn, 1 - 1.0f / 4096},
        {0.5f, 0.25f, 0, 0.75f},
        {0.5f, 0.25f, 0.25f, -0.5f},
        {-nearOne, 0, 0, nearOne},
    };
    for (const auto& m : linearParts) {
        const float xc = q[0] - (m.a11 * q[0] + m.a12 * q[1]);
        const float yc = q[1] - (m.a21 * q[0] + m.a22 * q[1]);
        // The constructor takes columns, so a21 comes before a12.
        Function s(m.a11, m.a21, m.a12, m.a22, xc, yc);
        float x, y;
        s.fixedPoint(x, y);
        EXPECT_NEAR(x, q[0], 1e-5) << m.a11 << " " << m.a12 << " " << m.a21 << " " << m.a22;
        EXPECT_NEAR(y, q[1], 1e-5) << m.a11 << " " << m.a12 << " " << m.a21 << " " << m.a22;
    }
}

TEST_F(InterpolationTest, FixedPointSearchIsBounded) {
    float x, y;
    Function expanding(2, 0, 0, 2, 1, 1);
    expanding.fixedPoint(x, y);
    // The equation x = 2x + 1 has the solution -1, but an orbit that starts elsewhere runs away
    // from it. The result expected here is the image of the origin after one step.
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    // A quarter turn about (1, 1) cycles through four points for ever.
    Function quarterTurn(0, 1, -1, 0, 2, 0);
    quarterTurn.fixedPoint(x, y);
    // The orbit of the origin is (2, 0), (2, 2), (0, 2), (0, 0) and so on. Only an end to the
    // search and finite numbers are required, not a particular point.
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST_F(InterpolationTest, ZoomFromTheIdentityIntoASimilarity) {
    Function s = dragon1;
    Function start;
    Function f;
    f.zoomFrame(s, start, 0);
    EXPECT_TRUE(sameFrame(f, start, 1e-5f));
    f.zoomFrame(s, start, 1);
    EXPECT_TRUE(sameFrame(f, s, 1e-5f));
    for (float t : {0.2f, 0.5f, 0.8f}) {
        f.zoomFrame(s, start, t);
        // Equal, perpendicular columns and a positive determinant mean that the frame stays a
        // similarity on the way, without skew or mirroring. Blending the coefficients would not
        // give the geometric scale checked below, about 0.841 at t = 0.5.
        EXPECT_NEAR(length(f.x1, f.y1), length(f.x2, f.y2), 1e-5) << t;
        EXPECT_NEAR(f.x1 * f.x2 + f.y1 * f.y2, 0, 1e-5) << t;
        EXPECT_GT(f.determinant(), 0) << t;
        EXPECT_NEAR(length(f.x1, f.y1), std::pow(std::sqrt(0.5f), t), 1e-4) << t;
        EXPECT_TRUE(variablesMatch(f));
    }
}

TEST_F(InterpolationTest, ZoomIntoAReversingMapEndsOnTheMapAppliedTwice) {
    // The determinant is -0.5. A frame that starts at the identity cannot reach it continuously
    // without collapsing to area 0 on the way, while the map applied twice has the determinant
    // 0.25. Its centre is s(-0.25, 0) = (-0.375, -0.125).
    Function s(0.5f, 0.5f, 0.5f, -0.5f, -0.25f, 0);
    Function f;
    f.zoomFrame(s, Function(), 1);
    EXPECT_NEAR(f.determinant(), 0.25f, 1e-5);
    // s∘s: linear part L², centre s(M).
    EXPECT_TRUE(sameFrame(f, Function(0.5f, 0, 0, 0.5f, -0.375f, -0.125f), 1e-5f));
}
