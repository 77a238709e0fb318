/*
 * Checks random coefficients and randomized skeletons against ranges that depend on the number of
 * maps and on the global systemType. Bounds are asserted inside loops of many random rounds; where
 * a range or an outcome must really be used, maxima, counts or flags are gathered over the rounds
 * and checked after the loop. Tests of a nonlinear system set systemType or the formulas before
 * they randomize, because the ranges follow from it. The dimension test at the end is not random
 * and compares known values.
 */
#include "Expect.h"
#include "Skeleton.h"
#include "SystemFixture.h"

#include <cmath>
#include <numbers>

using RandomSkeletonTest = SystemFixture;

namespace {

// Every map has area 0.25 and they differ only in xc: count 3 gives centres 0.04, 0.08 and 0.12.
Skeleton squares(int count) {
    Skeleton s(count);
    for (int i = 1; i <= count; ++i)
        s.functions[i] = Function(0.5f, 0, 0, 0.5f, 0.04f * i, 0);
    // Writing to functions directly does not touch the probabilities, so they are computed again
    // here.
    s.computeProbabilities();
    return s;
}

} // namespace

TEST(RandomRanges, AxisRangeShrinksWithTheNumberOfMaps) {
    struct Case {
        int n;
        float range;
    };
    // The values fit min(1, 2^-((sqrt(n - 1) - 1) / 2)): for n = 10 the exponent is (3 - 1) / 2 =
    // 1, giving 0.5. For n = 1 the power would be 1.414, so that row shows the cap.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 0.8663f}, {5, 0.7071f}, {10, 0.5f}, {17, 0.3536f}};
    for (const Case& k : cases)
        EXPECT_NEAR(Skeleton::randomAxisRange(k.n), k.range, 1e-4) << k.n;
}

TEST_F(RandomSkeletonTest, LinearCoefficientsAreContractingWithShortColumns) {
    Function f;
    for (int i = 0; i < 3000; ++i) {
        // With coefficients up to 1, a column such as (0.9, 0.9) has squared length 1.62, so the
        // range alone does not keep the columns short; unsuitable draws must be dropped.
        f.randomCoefficients(1, 0.5f);
        ASSERT_TRUE(f.isContracting());
        ASSERT_LE(f.x1 * f.x1 + f.y1 * f.y1, 0.999f);
        ASSERT_LE(f.x2 * f.x2 + f.y2 * f.y2, 0.999f);
        ASSERT_GE(f.xc, -0.5f);
        ASSERT_LT(f.yc, 0.5f);
        ASSERT_TRUE(variablesMatch(f));
    }
}

TEST_F(RandomSkeletonTest, NonlinearCoefficientsAreNotFiltered) {
    systemType = SystemType::sinusoidal;
    Function f;
    bool sawLongColumn = false;
    for (int i = 0; i < 1000; ++i) {
        f.randomCoefficients(1.8f, 2);
        ASSERT_LT(std::fabs(f.x1), 1.8f + 1e-6f);
        ASSERT_LE(std::fabs(f.yc), 2);
        // One column longer than 1 in any round is enough to show that nothing is filtered.
        sawLongColumn |= f.x1 * f.x1 + f.y1 * f.y1 > 1;
    }
    EXPECT_TRUE(sawLongColumn);
}

TEST_F(RandomSkeletonTest, RandomizeKeepsCountFrameAndSelection) {
    Skeleton s = squares(5);
    // Scale 2 and centre (1, 1) lie outside the random ranges below, so a write to slot 0 would
    // show.
    s.functions[0] = Function(2, 0, 0, 2, 1, 1);
    s.selectedFunction = 4;
    // This is the axis range for five maps, 0.7071.
    const float range = std::sqrt(0.5f);
    for (int round = 0; round < 50; ++round) {
        s.randomize();
        ASSERT_EQ(s.nb, 5);
        ASSERT_EQ(s.selectedFunction, 4);
        ASSERT_TRUE(sameFrame(s.functions[0], Function(2, 0, 0, 2, 1, 1), 0));
        float sum = 0;
        for (int i = 1; i <= 5; ++i) {
            const Function& f = s.functions[i];
            for (float v : {f.x1, f.y1, f.x2, f.y2}) {
                ASSERT_GE(v, -range - 1e-6f);
                ASSERT_LT(v, range + 1e-6f);
            }
            ASSERT_GE(f.xc, -0.5f);
            ASSERT_LT(f.xc, 0.5f);
            ASSERT_TRUE(f.isContracting());
            sum += s.probabilities[i];
        }
        ASSERT_NEAR(sum, 1, 1e-5);
    }
}

TEST_F(RandomSkeletonTest, RandomizeRangesOfTheNonlinearSystems) {
    struct Case {
        SystemType type;
        float centre;
    };
    const Case cases[] = {{SystemType::sinusoidal, std::numbers::pi_v<float> / 2},
                          {SystemType::juliaLinear, 1},
                          {SystemType::formula, 1}};
    for (const Case& k : cases) {
        systemType = k.type;
        Skeleton s(2);
        float largestAxis = 0, largestCentre = 0;
        for (int round = 0; round < 40; ++round) {
            s.randomize();
            for (int i = 1; i <= 2; ++i) {
                const Function& f = s.functions[i];
                for (float v : {f.x1, f.y1, f.x2, f.y2})
                    largestAxis = std::max(largestAxis, std::fabs(v));
                largestCentre = std::max({largestCentre, std::fabs(f.xc), std::fabs(f.yc)});
            }
        }
        // The upper bounds show that the range is kept, the lower ones that it is used nearly to
        // its end; for the sinusoidal centre that is between 1.257 and 1.571.
        EXPECT_LE(largestAxis, 1.8f) << int(k.type);
        EXPECT_GT(largestAxis, 1.5f) << int(k.type);
        EXPECT_LE(largestCentre, k.centre) << int(k.type);
        EXPECT_GT(largestCentre, k.centre * 0.8f) << int(k.type);
    }
}

TEST_F(RandomSkeletonTest, RandomizeOfAnAlwaysEscapingSystemEnds) {
    // In prefix order this is 1 + x * 100, so from 0 the point goes to 1, 101, 10101. The test
    // passes only if randomize() returns, so a search for a bounded system has to give up at some
    // point.
    useFormulas("+ 1 * x 100", "y");
    Skeleton s(3);
    s.randomize();
    EXPECT_EQ(s.nb, 3);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(std::isfinite(s.functions[i].x1) && std::isfinite(s.functions[i].yc));
}

TEST_F(RandomSkeletonTest, RandomizeOneFunctionChangesExactlyOneMap) {
    Skeleton s = squares(4);
    for (int round = 0; round < 20; ++round) {
        Skeleton before = s;
        s.randomizeOneFunction();
        int changed = 0;
        // All slots are compared, also the unused ones above nb, so a stray write there counts as
        // a change.
        for (int i = 0; i < NBM; ++i)
            changed += !sameFrame(s.functions[i], before.functions[i], 0);
        EXPECT_EQ(changed, 1);
        EXPECT_TRUE(sameFrame(s.functions[0], before.functions[0], 0));
    }
}

TEST_F(RandomSkeletonTest, FormulaOneFunctionUsesTheLinearRanges) {
    systemType = SystemType::formula;
    Skeleton s = squares(10);
    for (int round = 0; round < 200; ++round) {
        s.randomizeOneFunction();
        for (int i = 1; i <= 10; ++i) {
            // Ten maps have the linear axis range 0.5, while a full randomize() in a formula
            // system reaches 1.8. The starting maps fit the limits too, so an untouched map
            // passes.
            ASSERT_LE(std::fabs(s.functions[i].x1), 0.5f + 1e-6f);
            ASSERT_LE(std::fabs(s.functions[i].xc), 0.5f);
        }
    }
}

TEST_F(RandomSkeletonTest, RandomNewLinearHasTwoOrThreeMapsOfUsableDimension) {
    int three = 0;
    for (int round = 0; round < 60; ++round) {
        Skeleton s(6);
        s.functions[5] = Function(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
        // Slot 5 ends up above the new count of 2 or 3; its contents and the selection must
        // survive all the same.
        s.selectedFunction = 5;
        s.randomNew();
        ASSERT_TRUE(s.nb == 2 || s.nb == 3) << s.nb;
        three += s.nb == 3;
        float d = s.dimension();
        EXPECT_GE(d, 0.5f);
        EXPECT_LE(d, 2);
        EXPECT_EQ(s.selectedFunction, 5);
        EXPECT_TRUE(sameFrame(s.functions[5], Function(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f), 0));
    }
    // Three maps must turn up in 4 to 29 of the 60 rounds, so less often than two but not rarely.
    EXPECT_GT(three, 3);
    EXPECT_LT(three, 30);
}

TEST_F(RandomSkeletonTest, RandomNewNonlinearHasOneOrTwoMaps) {
    systemType = SystemType::juliaLinear;
    bool sawOne = false, sawTwo = false;
    for (int round = 0; round < 40; ++round) {
        Skeleton s;
        s.randomNew();
        ASSERT_TRUE(s.nb == 1 || s.nb == 2);
        (s.nb == 1 ? sawOne : sawTwo) = true;
    }
    EXPECT_TRUE(sawOne && sawTwo);
}

TEST(Dimension, SimilarityDimensionOfKnownSkeletons) {
    struct Case {
        const char* name;
        Skeleton skeleton;
        float dimension;
        float tolerance;
    };
    Skeleton one(1);
    one.functions[1] = Function(0.5f, 0, 0, 0.5f, 0, 0);
    Skeleton whole(1);
    Skeleton large(1);
    large.functions[1] = Function(2, 0, 0, 2, 0, 0);
    // The dimension d solves the sum of area^(d / 2) = 1. Three maps of area 0.25 give 3 * 0.5^d =
    // 1, so d = log 3 / log 2 = 1.585. A single map of area 1 or more has no such finite, unique
    // positive solution, and the result is the limit 50.
    const Case cases[] = {
        {"dragon", Skeleton("dragon"), 2, 1e-4f},
        {"triangle", Skeleton("triangle"), 2, 1e-4f},
        {"three half squares", squares(3), std::log(3.0f) / std::log(2.0f), 1e-4f},
        {"four half squares", squares(4), 2, 1e-4f},
        {"one map of area 0.25", one, 0, 1e-4f},
        {"one map of area 1", whole, 50, 1e-4f},
        {"one map of area 4", large, 50, 1e-4f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(k.skeleton.dimension(), k.dimension, k.tolerance) << k.name;
}
