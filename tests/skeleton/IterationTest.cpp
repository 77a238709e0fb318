/*
 * Follows a point from the random choice of a map to a pixel. Skeleton picks a map and moves the
 * point and its colour; frame collects such points in a Framing box; Projection turns the built
 * box and the skeleton's slot 0 into a scale, offsets and pixels; PointStack keeps the second
 * square roots of the Julia system for later. Random behaviour is checked by frequencies or by
 * equal seeds, the rest with hand-made boxes and points. Sizes and centre of a box are read only
 * after build.
 */
#include "Framing.h"
#include "PointStack.h"
#include "Projection.h"
#include "Skeleton.h"
#include "SystemFixture.h"

#include <climits>
#include <cmath>
#include <vector>

using IterationTest = SystemFixture;

TEST(StepChoice, DragonTiesGoToTheLowerMap) {
    struct Case {
        double u;
        float colorBefore;
        int map;
        float colorAfter;
    };
    // The dragon's two maps have probability 0.5 each, and a value equal to a partial sum stays
    // with the lower map. The new colour is the old one times the map's probability plus the sum
    // before it: 0.5 * 0.5 + 0.5 = 0.75 in the fourth case.
    const Case cases[] = {
        {0.0, 0.5f, 1, 0.25f},  {0.5, 1.0f, 1, 0.5f},       {0.5000001, 0.0f, 2, 0.5f},
        {0.75, 0.5f, 2, 0.75f}, {0.9999999, 1.0f, 2, 1.0f}, {0.25, 0.0f, 1, 0.0f},
    };
    Skeleton dragon;
    for (const Case& k : cases) {
        // chooseMap reads the colour and writes the new one back, so each case needs its own
        // variable.
        float color = k.colorBefore;
        EXPECT_EQ(dragon.chooseMap(k.u, color), k.map) << k.u;
        EXPECT_FLOAT_EQ(color, k.colorAfter) << k.u;
    }
}

TEST(StepChoice, AlwaysAMapAndAColourInTheUnitInterval) {
    Skeleton thirds(3);
    Skeleton short3(3);
    // These add up to 0.9 only, which leaves values of u that no partial sum reaches.
    short3.probabilities[1] = short3.probabilities[2] = short3.probabilities[3] = 0.3f;
    Skeleton flat(4);
    // Maps of area 0 give nothing to divide by, yet computeProbabilities must still leave each of
    // the four a chance, as the counts below require.
    for (int i = 1; i <= 4; ++i)
        flat.functions[i] = Function(0, 0, 0, 0, float(i), 0);
    flat.computeProbabilities();
    for (const Skeleton* s : {&thirds, &short3, &flat}) {
        std::vector<int> chosen(s->nb + 1, 0);
        for (int k = 0; k <= 1000; ++k) {
            // The thousandths stop at 0.999, so the last round uses a value just below 1 to reach
            // the top end.
            double u = k == 1000 ? 0.99999999953433871 : k / 1000.0;
            for (float before : {0.0f, 1.0f}) {
                float color = before;
                int i = s->chooseMap(u, color);
                ASSERT_GE(i, 1);
                ASSERT_LE(i, s->nb);
                ASSERT_GE(color, 0);
                ASSERT_LE(color, 1);
                ++chosen[i];
            }
        }
        for (int i = 1; i <= s->nb; ++i)
            EXPECT_GT(chosen[i], 0) << "map " << i << " of " << s->nb;
    }
    // Rounding that leaves the value above every partial sum chooses the last map.
    float color = 1;
    EXPECT_EQ(short3.chooseMap(0.95, color), 3);
    // The last map starts at 0.3 + 0.3, so a colour of 1 becomes 1 * 0.3 + 0.6 = 0.9.
    EXPECT_FLOAT_EQ(color, 0.9f);
}

// Maps that send every point to their own centre, so a step shows which map it chose.
static Skeleton constantMaps(const std::vector<float>& areas) {
    Skeleton s(static_cast<int>(areas.size()));
    for (int i = 1; i <= s.nb; ++i) {
        // The side is the square root of the area, which makes the determinant equal to the
        // requested area and so fixes the probabilities.
        float side = std::sqrt(areas[i - 1]);
        // The linear part is not zero, so under the linear system it is the origin that lands
        // exactly on (i, 0). The tests therefore begin each step there and round x to get the map
        // number.
        s.functions[i] = Function(side, 0, 0, side, float(i), 0);
    }
    s.computeProbabilities();
    return s;
}

TEST_F(IterationTest, LinearStepFollowsTheProbabilities) {
    Skeleton s = constantMaps({0.04f, 0.16f, 0.01f});
    std::vector<int> counts(4, 0);
    const int n = 100000;
    for (int k = 0; k < n; ++k) {
        float x = 0, y = 0, color = 0;
        s.step(x, y, color);
        int i = static_cast<int>(std::lround(x));
        ASSERT_GE(i, 1);
        ASSERT_LE(i, 3);
        ++counts[i];
        float before = 0;
        for (int j = 1; j < i; ++j)
            before += s.probabilities[j];
        // The colour starts at 0 in each step, so what remains is the sum of the probabilities
        // before the chosen map.
        ASSERT_FLOAT_EQ(color, before);
    }
    // The areas add up to 0.21, so the shares are 0.04 / 0.21, 0.16 / 0.21 and 0.01 / 0.21. With
    // 100000 steps the standard deviation is below 0.0014, far inside the tolerance.
    EXPECT_NEAR(counts[1] / double(n), 0.19048, 0.01);
    EXPECT_NEAR(counts[2] / double(n), 0.76190, 0.01);
    EXPECT_NEAR(counts[3] / double(n), 0.04762, 0.01);
}

TEST_F(IterationTest, FormulaStepIgnoresTheProbabilities) {
    useFormulas("xc", "yc");
    // By area the first map would be chosen about 94 percent of the time, so equal counts show
    // that the areas play no part.
    Skeleton s = constantMaps({0.5f, 0.01f, 0.01f, 0.01f});
    std::vector<int> counts(5, 0);
    const int n = 80000;
    for (int k = 0; k < n; ++k) {
        float x = 0, y = 0, color = 0.5f;
        s.step(x, y, color);
        int i = static_cast<int>(std::lround(x));
        ASSERT_GE(i, 1);
        ASSERT_LE(i, 4);
        ++counts[i];
        // The unit interval is divided evenly here as well: map 3 turns 0.5 into (2 + 0.5) / 4 =
        // 0.625.
        ASSERT_FLOAT_EQ(color, (i - 1 + 0.5f) / 4);
    }
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(counts[i] / double(n), 0.25, 0.01) << i;
}

TEST_F(IterationTest, StepAsMatchesStepForEverySystem) {
    for (SystemType type : {SystemType::linear, SystemType::sinusoidal, SystemType::juliaLinear,
                            SystemType::formula}) {
        systemType = type;
        // Two skeletons and two sets of coordinates keep the runs apart, so that they share only
        // their starting values.
        Skeleton a, b;
        float ax = 0.1f, ay = 0.2f, ac = 0.3f, bx = ax, by = ay, bc = ac;
        Random::seed(5);
        for (int i = 0; i < 100; ++i)
            a.step(ax, ay, ac);
        // The global generator and the local stream give the same numbers for the same seed. Exact
        // equality then requires step and stepAs to draw in the same order and to compute alike;
        // an extra draw in one of them would break the test.
        RandomStream random(5);
        // Calls the lambda with a tag whose type carries the system as a compile-time constant, as
        // the template argument of stepAs needs.
        withSystemType(type, [&](auto t) {
            for (int i = 0; i < 100; ++i)
                b.stepAs<decltype(t)::value>(bx, by, bc, random, systemFormulas);
        });
        EXPECT_EQ(ax, bx) << int(type);
        EXPECT_EQ(ay, by) << int(type);
        EXPECT_EQ(ac, bc) << int(type);
    }
}

TEST_F(IterationTest, FramingOfZeroPointsIsOnePointWithoutWarmUp) {
    Skeleton s(1);
    s.functions[1] = Function(0.5f, 0, 0, 0.5f, 1, 2);
    // The values 7 must not matter. The framing starts at the origin, whose image is (1, 2),
    // whereas a step from (7, 7) would give (4.5, 5.5).
    float x = 7, y = 7, color = 0.25f;
    Framing f = s.frame(0, x, y, color);
    EXPECT_TRUE(f.built);
    EXPECT_EQ(f.width, 0);
    EXPECT_EQ(f.height, 0);
    EXPECT_EQ(f.centerX, 1);
    EXPECT_EQ(f.centerY, 2);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    Projection p(f, 800, 600, s, 1);
    // The box has no size, and only the 0.00001 added to its sides keeps the scale finite.
    EXPECT_FLOAT_EQ(p.scale, float(600 * 0.96 / 0.00001));
}

TEST_F(IterationTest, FramingRestartsOnlySinusoidalAndFormulaPoints) {
    // One map that moves the point one unit to the right per step: without restarts the box
    // grows with every point; with them it stops after 1000 points and the warm-up.
    Skeleton s(1);
    s.functions[1] = Function(1, 0, 0, 1, 1, 0);
    float x, y, color = 0;
    Framing linear = s.frame(2500, x, y, color);
    // After 100 steps of warm-up from the origin the first recorded point is 101. A request for
    // 2500 points records 2501, so the last one is 2601.
    EXPECT_FLOAT_EQ(linear.maxX, 100 + 2501);
    EXPECT_FLOAT_EQ(linear.minX, 101);

    useFormulas("+ x 1", "y");
    Framing formula = s.frame(2500, x, y, color);
    // A restart draws the point from [-1, 1), so only ranges can be tested. Without restarts the
    // box would reach beyond 2500.
    EXPECT_GT(formula.maxX, 1028);
    EXPECT_LT(formula.maxX, 1031);
    EXPECT_LT(formula.minX, 32);
    // The second formula leaves y alone, so these bounds show the range that the restarts draw
    // from.
    EXPECT_GE(formula.minY, -1);
    EXPECT_LT(formula.maxY, 1);
}

TEST_F(IterationTest, FramingForgetsEscapedPointsAtTheNextRestart) {
    // In prefix notation this is 1e30 + x * 1e10. The first step gives about 1e30 and the second
    // about 1e40, which no float can hold.
    useFormulas("+ 1e30 * x 1e10", "y");
    Skeleton s(1);
    float x, y, color = 0;
    Framing f = s.frame(1000, x, y, color);
    // The points up to the restart at 1000 went to infinity and were dropped; the last one
    // restarted in [-1, 1).
    EXPECT_FALSE(f.hasInfinity());
    EXPECT_TRUE(f.built);
}

TEST(FramingBox, UpdateMergeAndBuild) {
    Framing f;
    EXPECT_FALSE(f.built);
    EXPECT_FALSE(f.hasInfinity());
    f.update(2, -3);
    EXPECT_EQ(f.minX, 2);
    EXPECT_EQ(f.maxX, 2);
    EXPECT_EQ(f.minY, -3);
    EXPECT_EQ(f.maxY, -3);
    // A NaN coordinate is skipped on its own while its partner still counts: the first call raises
    // maxY to 1 and the second lowers minX to -1.
    f.update(NAN, 1);
    f.update(-1, NAN);
    EXPECT_EQ(f.minX, -1);
    EXPECT_EQ(f.maxX, 2);
    EXPECT_EQ(f.maxY, 1);
    f.build();
    EXPECT_EQ(f.width, 3);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(f.centerX, 0.5f);
    EXPECT_EQ(f.centerY, -1);

    Framing u;
    u.update(10, 0);
    // Merging widens the bounds only; the other box keeps its say where it reaches further, so
    // maxX stays 10.
    u.merge(f);
    u.build();
    EXPECT_EQ(u.minX, -1);
    EXPECT_EQ(u.maxX, 10);
    EXPECT_EQ(u.minY, -3);
    EXPECT_EQ(u.maxY, 1);

    Framing far;
    far.update(INFINITY, 0);
    EXPECT_TRUE(far.hasInfinity());
}

// Two opposite corners are enough to set the bounds, and build makes the box ready for a
// Projection.
static Framing box(float minX, float maxX, float minY, float maxY) {
    Framing f;
    f.update(minX, minY);
    f.update(maxX, maxY);
    f.build();
    return f;
}

TEST(ProjectionSetUp, ScaleFitsTheRelativelyLongerSide) {
    struct Case {
        Framing framing;
        int width, height;
        double scale;
        int offsetX, offsetY;
    };
    const double wide = 800 * 0.96 / (2 + 0.00001);
    const double tall = 600 * 0.96 / (2 + 0.00001);
    // The last case compares 601 * 4 with 801 * 3 and halves the odd sizes by integer division.
    const Case cases[] = {
        {box(-1, 1, -0.5f, 0.5f), 800, 600, wide, 400, 300},
        {box(-0.5f, 0.5f, -1, 1), 800, 600, tall, 400, 300},
        {box(0, 2, 0, 1), 800, 600, wide, int(400 - float(wide)), int(float(wide) * 0.5 + 300)},
        {box(0, 4, 0, 3), 801, 601, 801 * 0.96 / 4.00001, 0, 0},
    };
    Skeleton s;
    for (const Case& k : cases) {
        Projection p(k.framing, k.width, k.height, s, 1);
        EXPECT_FLOAT_EQ(p.scale, float(k.scale));
        // Offsets of 0 in the table mean that the expected values are worked out from the
        // projection's own scale. The centre (2, 1.5) supplies the factors.
        if (k.offsetX || k.offsetY) {
            EXPECT_EQ(p.offsetX, k.offsetX);
            EXPECT_EQ(p.offsetY, k.offsetY);
        } else {
            EXPECT_EQ(p.offsetX, static_cast<int>(400 - double(p.scale) * 2));
            EXPECT_EQ(p.offsetY, static_cast<int>(double(p.scale) * 1.5 + 300));
        }
        EXPECT_FALSE(p.generalFrameActive);
        EXPECT_EQ(p.juliaPoints.capacity, 2000000);
    }
}

TEST(ProjectionPoints, IdentityFrameIsSkippedAndOtherFramesAreSeenThrough) {
    Skeleton s;
    Framing f = box(-1, 1, -1, 1);
    // The deviations add up to 0.00008, below the identity tolerance of 0.0001, so the points pass
    // through without the inverse.
    s.functions[0] = Function(1.00003f, 0, 0, 1, 0, 0.00005f);
    Projection plain(f, 200, 200, s, 1);
    EXPECT_FALSE(plain.generalFrameActive);
    plain.project(0.5f, 0.5f);
    EXPECT_EQ(plain.pixelX, static_cast<int>(100 + plain.scale * 0.5f));
    EXPECT_EQ(plain.pixelY, static_cast<int>(100 - plain.scale * 0.5f));
    plain.project(-0.5f, -0.5f);
    EXPECT_EQ(plain.pixelX, static_cast<int>(100 - plain.scale * 0.5f));

    // A frame of half size around (0.25, 0.25) shows that part enlarged twice: its centre goes to
    // the middle pixel, and 0.25 to the right of it becomes (0.5 - 0.25) / 0.5 = 0.5.
    s.functions[0] = Function(0.5f, 0, 0, 0.5f, 0.25f, 0.25f);
    Projection zoomed(f, 200, 200, s, 1);
    EXPECT_TRUE(zoomed.generalFrameActive);
    zoomed.project(0.25f, 0.25f);
    EXPECT_EQ(zoomed.pixelX, 100);
    EXPECT_EQ(zoomed.pixelY, 100);
    zoomed.project(0.5f, 0.25f);
    EXPECT_EQ(zoomed.pixelX, static_cast<int>(100 + zoomed.scale * 0.5f));
    EXPECT_EQ(zoomed.pixelY, 100);
}

TEST(ProjectionPoints, UnrepresentablePixelsFallOutsideEveryImage) {
    Skeleton s;
    Projection p(box(-1, 1, -1, 1), 100, 100, s, 1);
    // Converting such a double to int is undefined in C++, so the projection has to catch these
    // values first. INT_MIN is below any valid pixel index, and an ordinary bounds check drops it.
    for (float bad : {NAN, INFINITY, -INFINITY, 1e20f}) {
        p.project(bad, 0);
        EXPECT_EQ(p.pixelX, INT_MIN) << bad;
        p.project(0, bad);
        EXPECT_EQ(p.pixelY, INT_MIN) << bad;
    }
    // Conversion cuts towards zero, so values between -1 and 0 still land on pixel 0.
    EXPECT_EQ(Projection::toPixel(-0.9), 0);
    EXPECT_EQ(Projection::toPixel(-1.5), -1);
    EXPECT_EQ(Projection::toPixel(2147483647.0), INT_MAX);
}

TEST(JuliaStack, CapacityDependsOnTheImageCount) {
    struct Case {
        int images, capacity;
    };
    // Several images share ten million places, so 7 images get 10000000 / 7 = 1428571 each. A
    // single image gets two million and does not follow that division.
    const Case cases[] = {{1, 2000000}, {2, 5000000}, {5, 2000000}, {7, 1428571}};
    for (const Case& k : cases) {
        PointStack stack;
        // Fills the stack with leftovers so that reset has something to clear.
        stack.threshold = 9;
        stack.stackX.push_back(1);
        stack.stackY.push_back(1);
        stack.reset(k.images);
        EXPECT_EQ(stack.capacity, k.capacity) << k.images;
        EXPECT_EQ(stack.threshold, 1);
        EXPECT_TRUE(stack.stackX.empty());
        EXPECT_TRUE(stack.stackY.empty());
    }
}

TEST(JuliaStack, PushesTheOtherRootThenPopsThenRaisesTheThreshold) {
    PointStack stack;
    stack.reset(1);
    float x = 1, y = 2;
    // The count 0 is below the threshold 1, so the point stays and its negative (-1, -2) is
    // stacked.
    stack.step(x, y, 0);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(stack.stackX.size(), 1u);
    x = 3, y = 4;
    stack.step(x, y, 0);
    // A count that is not below the threshold abandons the point and takes the latest stacked one,
    // (-3, -4). The next call shows that a count equal to the threshold does the same.
    stack.step(x, y, 5);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, -4);
    stack.step(x, y, 1);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -2);
    EXPECT_TRUE(stack.stackX.empty());
    // With nothing left to pop, the threshold rises instead and stops at 254, while the point
    // stays where it is. A count of 253 is then low enough to push again.
    for (int i = 0; i < 300; ++i)
        stack.step(x, y, 1000);
    EXPECT_EQ(stack.threshold, 254);
    EXPECT_EQ(x, -1);
    stack.step(x, y, 253);
    EXPECT_EQ(stack.stackX.size(), 1u);
}

TEST(JuliaStack, AFullStackPushesNothing) {
    PointStack stack;
    stack.reset(1);
    // Lowers the limit after reset, which sets it, so that a few steps are enough to fill the
    // stack.
    stack.capacity = 2;
    float x = 1, y = 1;
    for (int i = 0; i < 5; ++i)
        stack.step(x, y, 0);
    EXPECT_EQ(stack.stackX.size(), 2u);
    EXPECT_EQ(stack.stackY.size(), 2u);
}

TEST(JuliaStack, StackedPointsNeverMoveWhileTheStackFills) {
    for (int images : {1, 2, 7}) {
        PointStack stack;
        stack.reset(images);
        float x = 1, y = 1;
        stack.step(x, y, 0);
        // The addresses stay the same only if the storage for the full capacity is reserved
        // beforehand; a vector that grew would copy its points elsewhere. The 300000 pushes stay
        // below the smallest capacity used here, 1428571.
        const float* first = stack.stackX.data();
        const float* firstY = stack.stackY.data();
        for (int i = 0; i < 300000; ++i)
            stack.step(x, y, 0);
        EXPECT_EQ(stack.stackX.data(), first) << images;
        EXPECT_EQ(stack.stackY.data(), firstY) << images;
    }
}
