/*
 * Checks the mouse edits of a map, drawn as a parallelogram given by two axis vectors and a
 * centre. The dispatch test ties each button and mode to an operation, the next tests trace the
 * operations on small frames, and the last ones go through a skeleton, where the system type
 * decides on the contracting limit and some edits recompute the probabilities. The base corner is
 * the centre minus half the sum of both axes, and the expected numbers follow from that.
 */
#include "Expect.h"
#include "Skeleton.h"
#include "SystemFixture.h"

#include <cmath>
#include <functional>
#include <numbers>

using EditingTest = SystemFixture;

namespace {

// Equals map 1 of a default skeleton, as the last test relies on. Its area is 0.5 and its base
// corner lies at (-0.25, -0.5), straight below the centre.
const Function sample(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

} // namespace

TEST(EditDispatch, EachButtonAndModeCallsItsOperation) {
    struct Case {
        bool rotDil;
        int button;
        std::function<void(Function&)> expected;
    };
    const float px = 0.7f, py = -0.4f;
    const Case cases[] = {
        {false, 1, [&](Function& f) { f.translate(px, py); }},
        {false, 2, [&](Function& f) { f.moveVertexKeepCorner(px, py, true); }},
        {false, 3, [&](Function& f) { f.moveVertex(px, py, true); }},
        {true, 1, [&](Function& f) { f.rotateToward(px, py); }},
        {true, 2,
         [&](Function& f) {
             // Turns first and dilates second; with tolerance 0 below, edit has to perform the
             // same steps in the same order.
             f.rotateToward(px, py);
             f.dilateToward(px, py, true);
         }},
        {true, 3, [&](Function& f) { f.dilateToward(px, py, true); }},
        {false, 0, [](Function&) {}},
        {true, 4, [](Function&) {}},
    };
    for (const Case& k : cases) {
        Function edited = sample, expected = sample;
        edited.edit(px, py, k.button, k.rotDil, true);
        k.expected(expected);
        // Unknown buttons, such as 0 and 4, must leave the map exactly as it was.
        EXPECT_TRUE(sameFrame(edited, expected, 0)) << k.rotDil << " button " << k.button;
        EXPECT_TRUE(variablesMatch(edited));
    }
}

TEST(EditOperations, TranslateMovesOnlyTheCentre) {
    Function f = sample;
    f.translate(0.125f, -2);
    EXPECT_TRUE(sameFrame(f, Function(0.5f, 0.5f, -0.5f, 0.5f, -0.125f, -2), 0));
}

TEST(EditOperations, RotateQuarterTurnCounterClockwise) {
    Function f(0.5f, 0, 0, 0.25f, 1, 2);
    // Each axis turns on its own: (0.5, 0) becomes (0, 0.5) and (0, 0.25) becomes (-0.25, 0),
    // while the centre stays.
    f.rotate(std::numbers::pi_v<float> / 2);
    EXPECT_TRUE(sameFrame(f, Function(0, 0.5f, -0.25f, 0, 1, 2), 1e-6f));
}

TEST(EditOperations, RotateTowardPutsTheBaseCornerInThePointersDirection) {
    Function f = sample;
    // An arbitrary turn first, so that the base corner does not already point at the pointer.
    f.rotate(1.0f);
    f.rotateToward(-0.25f, -3);
    // The pointer is straight below the centre (-0.25, 0), so the corner takes the same x and a
    // lower y. The unchanged area shows that the pointer's distance plays no part.
    EXPECT_NEAR(f.baseX(), -0.25f, 1e-6);
    EXPECT_LT(f.baseY(), f.yc);
    EXPECT_NEAR(f.area(), 0.5f, 1e-6);
    Function again = f;
    again.rotateToward(-0.25f, -3);
    EXPECT_TRUE(sameFrame(again, f, 1e-6f));
}

TEST(EditOperations, DilateTowardMatchesTheBaseCornerDistance) {
    Function f(0.5f, 0, 0, 0.25f, 0, 0);
    // Base corner at (-0.25, -0.125); pointer twice as far from the centre.
    f.dilateToward(0.5f, 0.25f, false);
    EXPECT_TRUE(sameFrame(f, Function(1, 0, 0, 0.5f, 0, 0), 1e-6f));
}

TEST(EditOperations, DilateLimitCutsTheLongerAxisToLengthOne) {
    struct Case {
        Function f;
        float px, py;
        Function expected;
        bool contracting;
    };
    // In the second case the base corner (-0.1, -0.25) and the pointer give ratio 14, cut to 1 /
    // 0.5 = 2, so the axes become 0.4 and 1. One ratio serves both axes, which keeps the shape.
    const Case cases[] = {
        // Ratio 4 cut to 1 / 0.5: a column of length 1 is not contracting.
        {Function(0.5f, 0, 0, 0.25f, 0, 0), -1, -0.5f, Function(1, 0, 0, 0.5f, 0, 0), false},
        // The second axis is the longer one.
        {Function(0.2f, 0, 0, 0.5f, 0, 0), -1.4f, -3.5f, Function(0.4f, 0, 0, 1, 0, 0), false},
        // Below the limit nothing is cut.
        {Function(0.2f, 0, 0, 0.2f, 0, 0), -0.2f, -0.2f, Function(0.4f, 0, 0, 0.4f, 0, 0), true},
    };
    for (const Case& k : cases) {
        Function f = k.f;
        f.dilateToward(k.px, k.py, true);
        EXPECT_TRUE(sameFrame(f, k.expected, 1e-6f)) << k.px;
        EXPECT_EQ(f.isContracting(), k.contracting) << k.px;
    }
}

TEST(EditOperations, DilateIgnoresABaseCornerOnTheCentre) {
    // The axes cancel, so the base corner is the centre itself; its distance of 0 would be the
    // divisor of the dilation ratio.
    Function f(0.5f, 0.1f, -0.5f, -0.1f, 0.3f, 0.3f);
    Function before = f;
    f.dilateToward(2, 2, true);
    f.dilateToward(2, 2, false);
    f.edit(2, 2, 2, true, false);
    EXPECT_TRUE(std::isfinite(f.x1) && std::isfinite(f.y2));
    // The combined edit may still turn the map, so area and axis length are compared rather than
    // the frame.
    EXPECT_NEAR(f.area(), before.area(), 1e-6);
    EXPECT_NEAR(length(f.x1, f.y1), length(before.x1, before.y1), 1e-6);
}

TEST(EditOperations, MoveVertexLimitStopsJustShortOfLengthOne) {
    Function f(0.5f, 0, 0, 0.5f, 0, 0);
    // Base corner (-0.25, -0.25); the pointer 3 units to its right is nearer P1.
    f.moveVertex(2.75f, -0.25f, true);
    // Stopping a little below 1 keeps the axis strictly contracting, unlike the dilation limit,
    // which reaches 1.
    EXPECT_NEAR(length(f.x1, f.y1), 0.999999f, 1e-6);
    EXPECT_TRUE(sameFrame(f, Function(0.999999f, 0, 0, 0.5f, 0, 0), 1e-6f));
    Function free(0.5f, 0, 0, 0.5f, 0, 0);
    free.moveVertex(2.75f, -0.25f, false);
    // The axis runs from the old base corner to the pointer: 2.75 - (-0.25) = 3.
    EXPECT_FLOAT_EQ(free.x1, 3);
}

TEST(EditOperations, MoveVertexTieMovesTheSecondAxis) {
    Function f(0.5f, 0, 0, 0.5f, 0, 0);
    // (0.25, 0.25) is the corner opposite the base, as far from P1 as from P3.
    f.moveVertex(0.25f, 0.25f, false);
    EXPECT_TRUE(sameFrame(f, Function(0.5f, 0, 0.5f, 0.5f, 0, 0), 1e-6f));
}

TEST(EditOperations, MoveVertexKeepCornerLandsTheVertexOnThePointer) {
    Function f(0.5f, 0, 0, 0.5f, 0, 0);
    // The nearer vertex is P3 at (-0.25, 0.25), so the second axis becomes (0.15, 0.85). Its
    // length is below 1 and the limit has no effect; the centre moves to hold the base corner in
    // place.
    f.moveVertexKeepCorner(-0.1f, 0.6f, true);
    EXPECT_FLOAT_EQ(f.baseX(), -0.25f);
    EXPECT_FLOAT_EQ(f.baseY(), -0.25f);
    EXPECT_NEAR(f.baseX() + f.x2, -0.1f, 1e-6);
    EXPECT_NEAR(f.baseY() + f.y2, 0.6f, 1e-6);
    Function again = f;
    again.moveVertexKeepCorner(-0.1f, 0.6f, true);
    EXPECT_TRUE(sameFrame(again, f, 1e-6f));
}

TEST(EditOperations, RepeatedMoveVertexConvergesWithTheCentreFixed) {
    Function f(0.5f, 0, 0, 0.5f, 0, 0);
    // With the centre fixed, each longer axis pushes the base corner back, so one call misses the
    // pointer. The remaining error halves per call: x1 goes from 0.5 to 0.65 and on towards 0.8,
    // where the corner is at -0.4 and the vertex at 0.4.
    for (int i = 0; i < 40; ++i)
        f.moveVertex(0.4f, -0.1f, true);
    EXPECT_EQ(f.xc, 0);
    EXPECT_EQ(f.yc, 0);
    EXPECT_NEAR(f.baseX() + f.x1, 0.4f, 1e-5);
    EXPECT_NEAR(f.baseY() + f.y1, -0.1f, 1e-5);
}

TEST_F(EditingTest, ContractingLimitOnlyForMapsOfALinearSystem) {
    struct Case {
        SystemType type;
        int selected;
        bool limited;
    };
    const Case cases[] = {{SystemType::linear, 1, true},
                          {SystemType::linear, 0, false},
                          {SystemType::sinusoidal, 1, false},
                          {SystemType::juliaLinear, 2, false},
                          {SystemType::formula, 1, false}};
    for (const Case& k : cases) {
        systemType = k.type;
        Skeleton s;
        s.selectedFunction = k.selected;
        // Dilates towards a pointer 100 units away, which enlarges the map far beyond length 1
        // unless the limit applies. Slot 0 is not limited even in a linear system.
        s.editSelected(100, 0, 3, true);
        const Function& f = s.functions[k.selected];
        float longest = std::max(length(f.x1, f.y1), length(f.x2, f.y2));
        if (k.limited)
            EXPECT_NEAR(longest, 1, 1e-6) << int(k.type) << " " << k.selected;
        else
            EXPECT_GT(longest, 50) << int(k.type) << " " << k.selected;
    }
}

TEST_F(EditingTest, OnlyButtonsTwoAndThreeRecomputeTheProbabilities) {
    for (bool rotDil : {false, true})
        for (int button : {1, 2, 3}) {
            Skeleton s;
            // A marker that differs from the computed values, so an unchanged 0.125 means that
            // nothing was recomputed.
            s.probabilities[1] = s.probabilities[2] = 0.125f;
            s.editSelected(0.1f, 0.05f, button, rotDil);
            // Button 1 translates or turns, and neither changes an area. The others give map 1 its
            // share of the total area, where 0.5 is the area of the untouched map 2.
            float expected =
                button == 1 ? 0.125f : s.functions[1].area() / (s.functions[1].area() + 0.5f);
            EXPECT_FLOAT_EQ(s.probabilities[1], expected) << rotDil << " " << button;
        }
}

TEST_F(EditingTest, RotateSelectedTurnsTheSelectedSlotOnly) {
    Skeleton s;
    s.probabilities[1] = 0.125f;
    s.selectedFunction = 2;
    s.rotateSelected(std::numbers::pi_v<float>);
    // A half turn negates both axes and leaves the centre at (0.25, 0).
    EXPECT_TRUE(sameFrame(s.functions[2], Function(0.5f, -0.5f, 0.5f, 0.5f, 0.25f, 0), 1e-6f));
    EXPECT_TRUE(sameFrame(s.functions[1], sample, 0));
    EXPECT_EQ(s.probabilities[1], 0.125f);
}
