/*
 * Checks a single Function: how it moves a point under each system type, and the geometry of its
 * linear part. A map takes (x, y) to (x1 * x + x2 * y + xc, y1 * x + y2 * y + yc), so the
 * constructor receives the two columns and then the centre. What apply does with these
 * coefficients depends on the global systemType, and the tests that change it or the formulas run
 * on the fixture. Two kinds of derived state get their own tests: the copies in variables, and the
 * frame that applyInverse caches.
 */
#include "Function.h"
#include "Expect.h"
#include "SystemFixture.h"

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

using FunctionTest = SystemFixture;

TEST_F(FunctionTest, DefaultIsTheIdentityAndLeavesPointsUnchanged) {
    Function f;
    EXPECT_TRUE(f.isIdentity());
    EXPECT_TRUE(variablesMatch(f));
    EXPECT_EQ(f.variables[0], 0);
    EXPECT_EQ(f.variables[1], 0);
    for (float p : {0.0f, -3.5f, 1e6f}) {
        float x = p, y = -p / 2;
        f.apply(x, y);
        EXPECT_EQ(x, p);
        EXPECT_EQ(y, -p / 2);
    }
}

TEST_F(FunctionTest, LinearMapUsesTheOldCoordinatesForBothResults) {
    // At (1, 2) the new x is 0.5 - 1 - 0.25 = -0.75 and the new y is 0.5 + 1 = 1.5. Had x been
    // overwritten before y was computed, y would come out as 0.625.
    Function f(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);
    float x = 1, y = 2;
    f.apply(x, y);
    EXPECT_FLOAT_EQ(x, 0.5f - 1 - 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f + 1);
}

TEST(FunctionGeometry, ContractionTest) {
    struct Case {
        const char* name;
        Function f;
        bool contracting;
    };
    const float c = 0.9f * std::cos(0.7f), s = 0.9f * std::sin(0.7f);
    // Columns shorter than 1 are not enough. In the nearly parallel case they measure 0.9 and
    // about 0.906, yet the unit vector along (1, 1) is stretched to about 1.27. A stretch of
    // exactly 1 does not count as contracting either.
    const Case cases[] = {
        {"half scale", Function(0.5f, 0, 0, 0.5f, 3, 3), true},
        {"column of length exactly 1", Function(1, 0, 0, 0.5f, 0, 0), false},
        {"rotated 0.9 scale", Function(c, s, -s, c, 0, 0), true},
        {"rotated and reflected 0.9 scale", Function(c, s, s, -c, 0, 0), true},
        {"pure rotation",
         Function(std::cos(1.0f), std::sin(1.0f), -std::sin(1.0f), std::cos(1.0f), 0, 0), false},
        {"dragon map", Function(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0), true},
        {"short but nearly parallel columns", Function(0.9f, 0, 0.9f, 0.1f, 0, 0), false},
        {"zero map", Function(0, 0, 0, 0, 1, 1), true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.f.isContracting(), k.contracting) << k.name;
}

// The stretch of the linear part, and |det| beside it, as the contractivity gauge shows them.
TEST(FunctionGeometry, LargestSingularValueAndAreaOfTheLinearPart) {
    struct Case {
        const char* name;
        Function f;
        float singular;
        float area;
    };
    const float c = std::cos(0.7f), s = std::sin(0.7f);
    // The shear keeps the area at 1 but stretches by the golden ratio, about 1.618, so neither
    // value can stand in for the other. The rank one map likewise has stretch 1 and area 0.
    const Case cases[] = {
        {"rotation", Function(c, s, -s, c, 0.3f, -2), 1, 1},
        {"scale 0.5", Function(0.5f, 0, 0, 0.5f, 0, 0), 0.5f, 0.25f},
        {"shear", Function(1, 0, 1, 1, 0, 0), (1 + std::sqrt(5.0f)) / 2, 1},
        {"reflection", Function(1, 0, 0, -1, 0, 0), 1, 1},
        {"anisotropic scale", Function(0, 0.3f, -0.8f, 0, 0, 0), 0.8f, 0.24f},
        {"rank one", Function(0.6f, 0.8f, 0, 0, 0, 0), 1, 0},
        {"zero map", Function(0, 0, 0, 0, 1, 1), 0, 0},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(k.f.largestSingularValue(), k.singular, 1e-6f) << k.name;
        EXPECT_NEAR(k.f.area(), k.area, 1e-6f) << k.name;
    }
}

TEST(FunctionGeometry, DeterminantSignShowsOrientation) {
    Function keeps(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);
    // The second column is negated, which turns the determinant 0.25 + 0.25 into -0.25 - 0.25. The
    // area is the absolute value and stays 0.5.
    Function reverses(0.5f, 0.5f, 0.5f, -0.5f, -0.25f, 0);
    EXPECT_FLOAT_EQ(keeps.determinant(), 0.5f);
    EXPECT_FLOAT_EQ(keeps.area(), 0.5f);
    EXPECT_FLOAT_EQ(reverses.determinant(), -0.5f);
    EXPECT_FLOAT_EQ(reverses.area(), 0.5f);
}

TEST(FunctionGeometry, IdentityToleranceIsOneTenThousandthInTotal) {
    struct Case {
        Function f;
        bool identity;
    };
    // The deviations are added up. The first case gives 0.00004 + 0.00005 = 0.00009 and passes;
    // the third gives 0.00006 twice, 0.00012 in total, and fails although each part is below the
    // limit.
    const Case cases[] = {
        {Function(1.00004f, 0, 0, 1, 0.00005f, 0), true},
        {Function(1, 0, 0, 1, 0.0002f, 0), false},
        {Function(1, 0.00006f, 0, 0.99994f, 0, 0), false},
        {Function(-1, 0, 0, -1, 0, 0), false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.f.isIdentity(), k.identity) << k.f.x1 << " " << k.f.xc;
}

TEST(FunctionGeometry, InverseUndoesTheLinearMap) {
    const Function frames[] = {Function(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0),
                               Function(2, 0.3f, -0.7f, 1.5f, 10, -4),
                               Function(0.1f, 0, 0, -0.2f, 0.3f, 0.3f)};
    const float points[][2] = {{0, 0}, {1, -1}, {123.5f, 7}, {-0.001f, 0.002f}};
    for (Function f : frames)
        for (auto& p : points) {
            float x = p[0], y = p[1];
            f.apply(x, y);
            // Passing true makes the function rebuild its cached inverse from the current
            // coefficients, which is needed on the first call for a frame.
            f.applyInverse(x, y, true);
            // The allowed error grows with the coordinate, because float rounding does: about
            // 0.0125 at 123.5, but 0.0001 near zero.
            EXPECT_NEAR(x, p[0], 1e-4f * (1 + std::fabs(p[0])));
            EXPECT_NEAR(y, p[1], 1e-4f * (1 + std::fabs(p[1])));
        }
}

TEST(FunctionGeometry, InverseWithoutRefreshUsesTheCachedFrame) {
    Function f(2, 0, 0, 2, 1, 1);
    float x = 3, y = 3;
    f.applyInverse(x, y, true);
    // Writes the field directly, so the cache still holds the old centre. Both calls therefore
    // give (3 - 1) / 2 = 1; a refresh would have given (3 - 100) / 2 = -48.5 for x.
    f.xc = 100;
    float x2 = 3, y2 = 3;
    f.applyInverse(x2, y2, false);
    EXPECT_FLOAT_EQ(x2, x);
    EXPECT_FLOAT_EQ(y2, y);
}

TEST(FunctionGeometry, EveryCoefficientChangeRefreshesTheVariables) {
    // Formulas read the coefficients through variables, so an operation that changes a coefficient
    // must copy it there as well. An operation added to Function belongs in this list. The
    // zoomFrame case also passes the function as its own start.
    const std::function<void(Function&)> operations[] = {
        [](Function& f) { f.translate(0.3f, -0.2f); },
        [](Function& f) { f.rotate(0.4f); },
        [](Function& f) { f.rotateToward(1, 2); },
        [](Function& f) { f.dilateToward(0.1f, 0.9f, false); },
        [](Function& f) { f.moveVertex(0.2f, 0.7f, true); },
        [](Function& f) { f.moveVertexKeepCorner(-0.2f, 0.7f, true); },
        [](Function& f) { f.edit(0.5f, 0.5f, 2, true, false); },
        [](Function& f) { f.randomCoefficients(0.8f, 0.5f); },
        [](Function& f) { f.interpolate(Function(), Function(0, 1, 1, 0, 2, 2), 0.3f); },
        [](Function& f) { f.zoomFrame(Function(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0), f, 0.5f); },
        [](Function& f) { f.fromText("<x1>0.3</x1><yc>-2</yc>"); },
    };
    for (const auto& operation : operations) {
        // A fresh function for each operation keeps a missed refresh from being hidden by the next
        // operation.
        Function f(0.5f, 0.1f, -0.2f, 0.4f, 0.3f, -0.1f);
        operation(f);
        EXPECT_TRUE(variablesMatch(f)) << f.x1 << " " << f.variables[2];
    }
}

TEST_F(FunctionTest, SinusoidalMapOfTheOrigin) {
    systemType = SystemType::sinusoidal;
    const float half = std::numbers::pi_v<float> / 2;
    // The centre is zero, so a linear map would return the origin; a result of pi / 2 in both
    // coordinates shows that the sinusoidal formula ran.
    Function f(half, 0, 0, half, 0, 0);
    float x = 0, y = 0;
    f.apply(x, y);
    EXPECT_FLOAT_EQ(x, half);
    EXPECT_FLOAT_EQ(y, half);
}

TEST_F(FunctionTest, JuliaMapIsARandomSquareRootOfLinearPartPlusCentreSquared) {
    systemType = SystemType::juliaLinear;
    Function f(0.6f, -0.3f, 0.2f, 0.9f, 0.4f, -0.7f);
    int negated = 0;
    for (int i = 0; i < 400; ++i) {
        float x = Random::signedUnit() * 3, y = Random::signedUnit() * 3;
        // The centre enters as the complex square of xc + i yc, here (-0.33, -0.56). This has to
        // be computed before apply, which overwrites x and y.
        std::complex<double> expected(x * f.x1 + y * f.x2 + f.xc * f.xc - f.yc * f.yc,
                                      x * f.y1 + y * f.y2 + 2 * f.xc * f.yc);
        f.apply(x, y);
        std::complex<double> root(x, y);
        // Squaring the result removes the random sign, so either root passes. The tolerance grows
        // with the size of the value.
        EXPECT_NEAR(std::abs(root * root - expected), 0, 1e-4 * (1 + std::abs(expected)));
        // Before the random sign the root lies in the upper half-plane.
        if (y < 0 || (y == 0 && x < 0))
            ++negated;
    }
    // With a fair sign the count has mean 200 and standard deviation 10, so the bounds lie five
    // deviations away.
    EXPECT_GT(negated, 150);
    EXPECT_LT(negated, 250);
}

TEST_F(FunctionTest, JuliaMapOfANegativeRealValueIsImaginary) {
    systemType = SystemType::juliaLinear;
    Function f;
    bool sawPositive = false, sawNegative = false;
    for (int i = 0; i < 64; ++i) {
        // The roots of -4 are 2i and -2i. In 64 draws a fair sign misses one of them with
        // probability 2 to the power -63.
        float x = -4, y = 0;
        f.apply(x, y);
        EXPECT_EQ(x, 0);
        EXPECT_FLOAT_EQ(std::fabs(y), 2);
        (y > 0 ? sawPositive : sawNegative) = true;
    }
    EXPECT_TRUE(sawPositive && sawNegative);
}

TEST_F(FunctionTest, UnknownSystemValueSelectsTheJuliaMap) {
    // The value names no system, so this pins down the fallback: 4 becomes plus or minus 2, as
    // under juliaLinear.
    systemType = static_cast<SystemType>(7);
    Function f;
    float x = 4, y = 0;
    f.apply(x, y);
    EXPECT_FLOAT_EQ(std::fabs(x), 2);
    EXPECT_EQ(y, 0);
}

TEST_F(FunctionTest, DefaultFormulasWithTheIdentityMap) {
    systemType = SystemType::formula;
    Function f;
    float x = 0.3f, y = -1.5f;
    f.apply(x, y);
    EXPECT_FLOAT_EQ(x, -1.5f);
    // The cosine takes the old x, 0.3. The new x, -1.5, would give about 0.07 instead of 0.96.
    EXPECT_FLOAT_EQ(y, std::cos(0.3f));
}

TEST_F(FunctionTest, FormulaSeesTheMapsCoefficients) {
    // Formulas are in prefix notation: 1 + 0.5 = 1.5 and 2 * 3 = 6. The test does not set
    // systemType itself and relies on useFormulas to select the formula system.
    useFormulas("+ x xc", "* y y2");
    Function f(1, 0, 0, 3, 0.5f, 0);
    float x = 1, y = 2;
    f.apply(x, y);
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 6);
}

TEST_F(FunctionTest, FailingFormulaLeavesThePoint) {
    // Plain float division would make x infinite. Applying the map three times shows that repeated
    // failures do not move the point either.
    useFormulas("/ x 0", "y");
    Function f;
    float x = 0.25f, y = 0.75f;
    for (int i = 0; i < 3; ++i)
        f.apply(x, y);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.75f);
}
