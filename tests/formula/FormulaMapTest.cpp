/*
 * Checks that FormulaMap moves a point in one step: both formulas read the old coordinates, and a
 * failure in either leaves x and y as they were. Further tests cover which parse error is
 * reported, copying and assignment, and one const map applied by four threads at once.
 */
#include "FormulaMap.h"
#include "FormulaError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

const std::string variables = "x y x1 y1 x2 y2 xc yc";
const char* defaultNextX = "+ * y y2 yc";
const char* defaultNextY = "+ cos * x x1 + xc sin + * x x2 * y y1";

} // namespace

TEST(FormulaMap, BothFormulasSeeTheOldPoint) {
    // The x and y slots hold 0, so the swapped coordinates can come only from the two point
    // arguments.
    float values[8] = {};
    float x = 1.5f, y = -2.0f;
    ASSERT_TRUE(FormulaMap("y", "x", variables).apply(x, y, values));
    EXPECT_EQ(x, -2.0f);
    EXPECT_EQ(y, 1.5f);

    // From (-2, 1.5) this gives -2 + 1 = -1 and 10 * -2 = -20; reading the new x would give -10
    // for y.
    ASSERT_TRUE(FormulaMap("+ x 1", "* x 10", variables).apply(x, y, values));
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(y, -20.0f);
}

TEST(FormulaMap, AFailedEvaluationLeavesThePoint) {
    float values[8] = {};
    // In the second pair nextX succeeds with 1.25 before nextY divides by zero, so that value must
    // not reach x.
    for (auto [nextX, nextY] : {std::pair{"/ 1 0", "y"}, std::pair{"+ x 1", "/ x 0"}}) {
        float x = 0.25f, y = 0.75f;
        EXPECT_FALSE(FormulaMap(nextX, nextY, variables).apply(x, y, values)) << nextX;
        EXPECT_EQ(x, 0.25f);
        EXPECT_EQ(y, 0.75f);
    }
}

TEST(FormulaMap, DefaultFormulasWithTheIdentityMapGiveYAndCosX) {
    FormulaMap map(defaultNextX, defaultNextY, variables);
    // With x1 = y2 = 1 and the rest 0, the formulas shrink to y * 1 + 0 and cos(x * 1) + (0 +
    // sin(0)).
    float values[8] = {0, 0, 1, 0, 0, 1, 0, 0};
    float x = 0.7f, y = -0.2f;
    ASSERT_TRUE(map.apply(x, y, values));
    EXPECT_FLOAT_EQ(x, -0.2f);
    EXPECT_FLOAT_EQ(y, std::cos(0.7f));
    EXPECT_EQ(map.nextXText(), defaultNextX);
    EXPECT_EQ(map.nextYText(), defaultNextY);
    EXPECT_EQ(map.variables(), variables);
}

TEST(FormulaMap, NextXIsParsedFirst) {
    try {
        FormulaMap("bad1", "bad2", variables);
        FAIL() << "parsed";
    } catch (const FormulaError& error) {
        EXPECT_STREQ(error.what(), "token \"bad1\" is neither a parameter nor an operation");
    }
    EXPECT_THROW(FormulaMap("x", "+ y", variables), FormulaError);
}

TEST(FormulaMap, AssignmentReplacesBothFormulas) {
    FormulaMap map("x", "y", variables);
    FormulaMap other = map;
    map = FormulaMap("y", "x", variables);
    float values[8] = {};
    float x = 1, y = 2;
    // The new map turns (1, 2) into (2, 1). The earlier copy must still be the identity and keep x
    // at 2; had it followed the assignment, it would swap x back to 1.
    ASSERT_TRUE(map.apply(x, y, values));
    EXPECT_EQ(x, 2);
    ASSERT_TRUE(other.apply(x, y, values));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(other.nextXText(), "x");
}

TEST(FormulaMap, ThreadsShareOneMap) {
    const FormulaMap map(defaultNextX, defaultNextY, variables);
    auto run = [&map](float coefficient) {
        float values[8] = {0, 0, coefficient, 0.4f, -0.6f, 0.5f, 0.25f, 0.1f};
        float x = 0.1f, y = 0.2f;
        for (int i = 0; i < 20000; ++i)
            map.apply(x, y, values);
        return x + y;
    };
    std::vector<float> alone;
    for (int t = 0; t < 4; ++t)
        alone.push_back(run(0.5f + t * 0.1f));
    std::vector<float> together(4);
    std::vector<std::thread> threads;
    // Each thread writes its own element of a vector that is already full size, so no lock is
    // needed.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { together[t] = run(0.5f + t * 0.1f); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(together, alone);
}
