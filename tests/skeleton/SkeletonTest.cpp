/*
 * Checks how skeletons are built from a name or a count, edited, and given probabilities. Slot 0
 * holds the general frame and slots 1 to nb hold the maps. removeSelected() and reshapeSelected()
 * work on the selected slot, while paste() appends; after such an edit the count, the selection
 * and the probabilities must still agree. The reshape tests set the global systemType, which
 * decides the new axis length, and therefore use the fixture.
 */
#include "Skeleton.h"
#include "Expect.h"
#include "SystemFixture.h"

#include <cmath>
#include <numbers>
#include <string>

using SkeletonTest = SystemFixture;

namespace {

// The arguments are the first axis, the second axis and the centre. dragon1 has determinant 0.5 *
// 0.5 - 0.5 * -0.5 = 0.5; triangle1 reverses its second axis and has -0.5. The areas are equal, so
// both named skeletons give probabilities of 0.5.
const Function dragon1(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);
const Function dragon2(-0.5f, 0.5f, -0.5f, -0.5f, 0.25f, 0);
const Function triangle1(0.5f, 0.5f, 0.5f, -0.5f, -0.25f, 0);

// Slot 0 is left out because the general frame is not one of the maps to choose from.
float probabilitySum(const Skeleton& s) {
    float sum = 0;
    for (int i = 1; i <= s.nb; ++i)
        sum += s.probabilities[i];
    return sum;
}

} // namespace

TEST(SkeletonNamed, EveryNameButTriangleGivesTheDragon) {
    // The name is compared exactly: a trailing space or a capital letter already leads to the
    // dragon.
    for (const std::string name : {"dragon", "", "triangle ", "Triangle", "fern"}) {
        Skeleton s(name);
        EXPECT_EQ(s.nb, 2) << name;
        EXPECT_EQ(s.selectedFunction, 1);
        EXPECT_TRUE(s.functions[0].isIdentity());
        EXPECT_TRUE(sameFrame(s.functions[1], dragon1, 0)) << name;
        EXPECT_TRUE(sameFrame(s.functions[2], dragon2, 0)) << name;
        EXPECT_FLOAT_EQ(s.probabilities[1], 0.5f);
        EXPECT_FLOAT_EQ(s.probabilities[2], 0.5f);
    }
    Skeleton defaulted;
    EXPECT_TRUE(sameFrame(defaulted.functions[1], dragon1, 0));
}

TEST(SkeletonNamed, TriangleDiffersOnlyInMapOne) {
    Skeleton t("triangle");
    EXPECT_TRUE(sameFrame(t.functions[1], triangle1, 0));
    EXPECT_TRUE(sameFrame(t.functions[2], dragon2, 0));
    EXPECT_FLOAT_EQ(t.probabilities[1], 0.5f);
    for (int i = 3; i < NBM; ++i)
        EXPECT_TRUE(t.functions[i].isIdentity()) << i;
}

TEST(SkeletonNew, OneMapIsTheIdentity) {
    // One is a square number, so this is a grid with a single cell of size 1 around the origin.
    Skeleton s(1);
    EXPECT_EQ(s.nb, 1);
    EXPECT_TRUE(sameFrame(s.functions[1], Function(), 0));
    EXPECT_FLOAT_EQ(s.probabilities[1], 1);
}

TEST(SkeletonNew, SquaresMakeAGridRowByRowFromTheBottom) {
    Skeleton four(4);
    const float centres[][2] = {{-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}, {0.25f, 0.25f}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(sameFrame(four.functions[i],
                              Function(0.5f, 0, 0, 0.5f, centres[i - 1][0], centres[i - 1][1])))
            << i;
        EXPECT_FLOAT_EQ(four.probabilities[i], 0.25f);
    }
    // With r = 4, map i sits in column (i - 1) % 4 and row (i - 1) / 4, at (column + 0.5) / 4 -
    // 0.5. Map 6 is in column 1, row 1, so both coordinates are 1.5 / 4 - 0.5 = -0.125.
    Skeleton sixteen(16);
    EXPECT_TRUE(sameFrame(sixteen.functions[6], Function(0.25f, 0, 0, 0.25f, -0.125f, -0.125f)));
    EXPECT_TRUE(sameFrame(sixteen.functions[16], Function(0.25f, 0, 0, 0.25f, 0.375f, 0.375f)));
}

TEST(SkeletonNew, OtherCountsMakeACircleOfRadiusHalf) {
    for (int n : {2, 3, 5, 15, 63}) {
        Skeleton s(n);
        // This scale gives each map the area 1 / n, so the areas add up to 1, as they do in a
        // grid.
        float f = std::sqrt(1.0f / n);
        for (int i = 1; i <= n; ++i) {
            double angle = 2 * std::numbers::pi * (i - 1) / n;
            EXPECT_TRUE(sameFrame(
                s.functions[i], Function(f, 0, 0, f, 0.5 * std::cos(angle), 0.5 * std::sin(angle)),
                1e-6f))
                << n << " map " << i;
        }
        EXPECT_NEAR(probabilitySum(s), 1, 1e-5) << n;
    }
    Skeleton two(2);
    EXPECT_FLOAT_EQ(two.functions[1].xc, 0.5f);
    // The sine of pi is not exactly 0 in floating point, so these need a tolerance.
    EXPECT_NEAR(two.functions[2].xc, -0.5f, 1e-7);
    EXPECT_NEAR(two.functions[2].yc, 0, 1e-7);
}

TEST(SkeletonNew, EverySquareUpToSixtyFourIsAGrid) {
    for (int n = 1; n < NBM; ++n) {
        Skeleton s(n);
        // The test for a square is made in integers: 15 rounds to r = 4, and 16 is not 15, so it
        // is a circle. For n = 9 the first grid centre is 0.5 / 3 - 0.5 = -0.333.
        int r = static_cast<int>(std::lround(std::sqrt(n)));
        bool grid = r * r == n;
        // A grid's first map sits in the bottom-left cell; a circle's first map at angle 0.
        float expectedX = grid ? std::sqrt(1.0f / n) * 0.5f - 0.5f : 0.5f;
        EXPECT_NEAR(s.functions[1].xc, expectedX, 1e-6) << n;
    }
}

TEST(SkeletonEdit, RemoveMovesTheLastMapIntoTheGap) {
    struct Case {
        const char* name;
        int selected;
        float slotCentre[3]; // expected xc of slots 0..2 afterwards, as indices of the old slots
        int selectedAfter;
    };
    // Old slot k is recognised by its centre.
    auto marked = [] {
        Skeleton s(3);
        // Maps 1 to 3 have the different areas 0.04, 0.09 and 0.16, so probabilities left from the
        // old order would show.
        for (int i = 0; i <= 3; ++i)
            s.functions[i] = Function(0.1f * (i + 1), 0, 0, 0.1f * (i + 1), float(i), 0);
        s.computeProbabilities();
        return s;
    };
    // When the last map goes, nothing has to move, but the selection steps back from 3 to 2 to
    // stay within nb. Slot 0 can be removed as well: the last map then becomes the general frame
    // and the selection stays 0.
    const Case cases[] = {
        {"first map", 1, {0, 3, 2}, 1},
        {"middle map", 2, {0, 1, 3}, 2},
        {"last map", 3, {0, 1, 2}, 2},
        {"general frame", 0, {3, 1, 2}, 0},
    };
    for (const Case& k : cases) {
        Skeleton s = marked();
        s.selectedFunction = k.selected;
        ASSERT_TRUE(s.removeSelected()) << k.name;
        EXPECT_EQ(s.nb, 2) << k.name;
        EXPECT_EQ(s.selectedFunction, k.selectedAfter) << k.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(s.functions[i].xc, k.slotCentre[i]) << k.name << " slot " << i;
        float a1 = s.functions[1].area(), a2 = s.functions[2].area();
        EXPECT_FLOAT_EQ(s.probabilities[1], a1 / (a1 + a2)) << k.name;
    }
}

TEST(SkeletonEdit, RemovingTheOnlyMapIsRefused) {
    Skeleton s(1);
    // This map differs from the identity of a new skeleton, so a reset would show as well as a
    // removal.
    s.functions[1] = Function(0.3f, 0, 0, 0.3f, 0.1f, 0.2f);
    Skeleton before = s;
    EXPECT_FALSE(s.removeSelected());
    EXPECT_EQ(s.nb, 1);
    EXPECT_EQ(s.selectedFunction, 1);
    EXPECT_TRUE(sameFrame(s.functions[1], before.functions[1], 0));
}

TEST(SkeletonEdit, PasteAppendsAndSelectsTheCopy) {
    Skeleton s;
    Function f(0.2f, 0, 0, 0.1f, 0.4f, 0.4f);
    s.paste(f);
    EXPECT_EQ(s.nb, 3);
    EXPECT_EQ(s.selectedFunction, 3);
    EXPECT_TRUE(sameFrame(s.functions[3], f, 0));
    EXPECT_NEAR(probabilitySum(s), 1, 1e-6);
    // The two dragon maps have area 0.5 each and the copy 0.2 * 0.1 = 0.02.
    EXPECT_FLOAT_EQ(s.probabilities[3], 0.02f / 1.02f);
}

TEST(SkeletonEdit, PasteIntoAFullSkeletonChangesNothing) {
    Skeleton s(NBM - 1);
    // In a debug build the call must end a child process with this message. With NDEBUG it runs in
    // this process and must return, and then the check of nb below covers its effect.
    EXPECT_DEBUG_DEATH(s.paste(Function()), "paste into a full skeleton");
    EXPECT_EQ(s.nb, NBM - 1);
}

TEST_F(SkeletonTest, ReshapeSetsTheAxisLengthOfTheSystem) {
    struct Case {
        SystemType type;
        float length;
    };
    const Case cases[] = {{SystemType::linear, 0.5f},
                          {SystemType::sinusoidal, std::numbers::pi_v<float> / 2},
                          {SystemType::juliaLinear, 1},
                          {SystemType::formula, 1}};
    for (const Case& k : cases) {
        systemType = k.type;
        Skeleton s;
        s.reshapeSelected();
        EXPECT_TRUE(sameFrame(s.functions[1], Function(k.length, 0, 0, k.length, -0.25f, 0), 0))
            << int(k.type);
        EXPECT_TRUE(variablesMatch(s.functions[1]));
        // Only the axes are replaced; the centre stays. Map 2 keeps its area of 0.5, so the linear
        // case gives 0.25 / 0.75 = 1 / 3.
        float a = k.length * k.length;
        EXPECT_FLOAT_EQ(s.probabilities[1], a / (a + 0.5f)) << int(k.type);
    }
}

TEST_F(SkeletonTest, ReshapeOfTheGeneralFrameResetsItInEverySystem) {
    for (SystemType type : {SystemType::linear, SystemType::sinusoidal, SystemType::formula}) {
        systemType = type;
        Skeleton s;
        // Unlike a map, the general frame loses its centre too and goes back to the identity,
        // whichever system is active.
        s.functions[0] = Function(3, 1, 0, 2, 5, 5);
        s.selectedFunction = 0;
        s.reshapeSelected();
        EXPECT_TRUE(sameFrame(s.functions[0], Function(), 0));
        EXPECT_TRUE(sameFrame(s.functions[1], dragon1, 0));
    }
}

TEST(SkeletonProbabilities, FollowTheAreasAndAreUniformWhenAllAreasVanish) {
    Skeleton s(3);
    s.functions[1] = Function(0.5f, 0, 0, 0.5f, 0, 0);
    // The determinant is -0.25, but the area is its absolute value, so a mirrored map is as likely
    // as map 1.
    s.functions[2] = Function(0.5f, 0, 0, -0.5f, 0, 0);
    s.functions[3] = Function(0, 0, 0, 0, 0, 0);
    s.computeProbabilities();
    EXPECT_FLOAT_EQ(s.probabilities[1], 0.5f);
    EXPECT_FLOAT_EQ(s.probabilities[2], 0.5f);
    EXPECT_EQ(s.probabilities[3], 0);

    // The axes (1, 1) and (2, 2) are parallel, so all areas are 0 and dividing by their sum is
    // impossible.
    for (Function& f : s.functions)
        f = Function(1, 1, 2, 2, 0, 0);
    s.computeProbabilities();
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(s.probabilities[i], 1.0f / 3) << i;

    // One NaN makes the whole sum NaN. NaN compares unequal to 0, so a plain test for a zero sum
    // would not lead to the uniform case.
    s.functions[2].x1 = NAN;
    s.computeProbabilities();
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(s.probabilities[i], 1.0f / 3) << i;
}

TEST(SkeletonSelection, SelectedIsACopyOfTheSelectedSlot) {
    Skeleton s;
    s.selectedFunction = 2;
    Function f = s.selected();
    EXPECT_TRUE(sameFrame(f, dragon2, 0));
    f.xc = 9;
    EXPECT_EQ(s.functions[2].xc, 0.25f);
    s.selectedFunction = 0;
    EXPECT_TRUE(s.selected().isIdentity());
}
