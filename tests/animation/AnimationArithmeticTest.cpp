/*
 * Checks the arithmetic behind animations without drawing anything: the angle of a rotation step,
 * the weight and frame number of a transition step, and the number of points a zoom frame gets.
 * Expected values are worked out by hand or from symmetry, and the edge cases use INT_MAX and
 * vanishing areas to show that products are formed in long long.
 */
#include "AnimationSteps.h"
#include "Skeleton.h"
#include "ZoomBudget.h"

#include "Expect.h"

#include <gtest/gtest.h>

#include <climits>
#include <numbers>
#include <vector>

namespace {

TEST(RotationSteps, TurnOnceAroundInTwiceTheFramesPerCycle) {
    for (int n : {2, 4, 50, 100}) {
        const float delta = AnimationSteps::rotationAngle(n);
        EXPECT_EQ(delta, static_cast<float>(std::numbers::pi / n)) << n;
        Skeleton dragon("dragon");
        const Function before = dragon.selected();
        // 2n steps of pi / n make a full turn, for n = 4 eight steps of 45 degrees. The tolerance
        // allows for the float rounding that adds up over the steps.
        for (int k = 0; k < 2 * n; ++k)
            dragon.rotateSelected(delta);
        EXPECT_TRUE(sameFrame(dragon.selected(), before, 1e-4f)) << "after 2 x " << n << " steps";
    }
}

TEST(TransitionSteps, CosineWeightFromMemoryOneToMemoryTwo) {
    const int n = 50;
    EXPECT_DOUBLE_EQ(AnimationSteps::transitionWeight(-n, n), 1.0) << "memory 1";
    EXPECT_DOUBLE_EQ(AnimationSteps::transitionWeight(0, n), 0.0) << "memory 2";
    EXPECT_NEAR(AnimationSteps::transitionWeight(-n / 2, n), 0.5, 1e-12);
    for (int j = 1; j < n; ++j) {
        EXPECT_DOUBLE_EQ(AnimationSteps::transitionWeight(j, n),
                         AnimationSteps::transitionWeight(-j, n));
        // Strict comparison of neighbours down to -n, where j is n - 1, rules out flat stretches
        // as well as rises.
        EXPECT_LT(AnimationSteps::transitionWeight(-j, n),
                  AnimationSteps::transitionWeight(-j - 1, n))
            << "the weight falls all the way to memory 2";
    }
}

TEST(TransitionSteps, TheWayBackShowsTheFramesOfTheWayThere) {
    const int n = 4;
    std::vector<int> frames;
    // The end n is left out; the eight steps from -4 to 3 reach frame 4 at step 0 and stop at
    // frame 1, so a repeated cycle does not show frame 0 twice.
    for (int j = -n; j < n; ++j)
        frames.push_back(AnimationSteps::transitionFrame(j, n));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1}));
}

// The dragon's two maps have area 0.5 each: zooming into one of them, the share of the points
// falling into it halves, so the budget at the end frame doubles.
TEST(ZoomBudget, GrowsFromThePlainBudgetToTheShareOfTheSelectedMap) {
    const Skeleton dragon("dragon");
    const ZoomBudget budget(dragon);
    EXPECT_DOUBLE_EQ(budget.selectedInverse, 2.0);
    EXPECT_DOUBLE_EQ(budget.restInverse, 2.0);
    struct Case {
        float frameArea;
        long long points;
    };
    // Area 0.75 gives 20000 / 0.75 = 26666.67, cut to 26666. For 1e-9 the quotient would be
    // enormous, and the expected value is the cap of 100 times the plain budget.
    const Case cases[] = {{1.0f, 20000}, {0.5f, 40000}, {0.75f, 26666}, {1e-9f, 2000000}};
    for (const Case& c : cases)
        EXPECT_EQ(budget.points(c.frameArea, 20000), c.points) << "area " << c.frameArea;
}

TEST(ZoomBudget, EdgesStayBounded) {
    Skeleton single(1);
    // Maps are numbered from 1. With a single map there is no remainder to weigh it against.
    single.functions[1] = Function(0.5f, 0, 0, 0.5f, 0, 0);
    single.selectedFunction = 1;
    EXPECT_EQ(ZoomBudget(single).points(0.3f, 1000), 1000) << "no other map: the plain budget";
    const ZoomBudget dragon{Skeleton("dragon")};
    EXPECT_EQ(dragon.points(0.0f, 1000), 100000) << "a degenerate frame: the largest budget";
    EXPECT_EQ(dragon.points(0.5f, INT_MAX), 2LL * INT_MAX) << "no int overflow";
    EXPECT_EQ(dragon.points(1e-9f, INT_MAX), 100LL * INT_MAX);
}

} // namespace
