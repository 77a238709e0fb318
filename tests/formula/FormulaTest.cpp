/*
 * Pins down the formula language: prefix expressions parsed against a list of variable names, then
 * evaluated over a float array in the order of that list. A table fixes values, NaNs and failures
 * by operator. The other tests cover the order of random draws, parse messages, the stricter check
 * of a whole text, name precedence, the depth limit and copying. Random draws come from state
 * outside the formula, so tests that depend on particular draws seed it first.
 */
#include "Formula.h"
#include "EvaluationError.h"
#include "FormulaError.h"
#include "FormulaParser.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string variables = "x y x1 y1 x2 y2 xc yc";

struct Values {
    float x = 0, y = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, xc = 0, yc = 0;
    // The order must match the names in variables, because a formula finds its values by position.
    std::array<float, 8> list() const { return {x, y, x1, y1, x2, y2, xc, yc}; }
};

enum class Outcome { value, nan, fails };

struct EvaluationCase {
    const char* text;
    Values values;
    Outcome outcome;
    float expected;
};

// Gives the parser's message, or the marker "(parsed)" on success, so that both outcomes can be
// compared as strings. Exceptions other than FormulaError pass through and fail the test.
std::string parseError(const std::string& text, const std::string& names = variables) {
    try {
        Formula formula(text, names);
    } catch (const FormulaError& error) {
        return error.what();
    }
    return "(parsed)";
}

std::string tooDeep() {
    return "formula nested more than " + std::to_string(FormulaParser::maxDepth) + " levels deep";
}

// Leaves a space after the last token, so a final operand can be appended directly: repeated("-
// 0", 2) + "x" is "- 0 - 0 x".
std::string repeated(const std::string& token, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += token + " ";
    return text;
}

} // namespace

TEST(Formula, EvaluatesByTheOperatorTable) {
    const float nan = std::nanf("");
    const float x = 0.3f, y = -0.7f, x1 = 1.1f, y1 = 0.4f, x2 = -0.6f, xc = 0.25f;
    // The default nextY formula written out in C++ with the same grouping; y2 and yc are left at 0
    // because the formula does not use them.
    const float defaultNextY = std::cos(x * x1) + (xc + std::sin(x * x2 + y * y1));
    // A zero divisor fails the evaluation, but only if it is reached: "* 0 / 1 0" is 0 and "test 1
    // / 1 0" is 1, because the left operand already settles the result. Infinity and NaN are
    // ordinary values, so "1e50" and "sqrt -1" succeed. Sums are rounded to float at each step:
    // 16777216 + 1 rounds back to 16777216, and subtracting 16777216 leaves 0. With a NaN operand
    // "<" gives 0 and sign gives -1, while sign of either zero is 1.
    const EvaluationCase cases[] = {
        {"+ * y y2 yc", {.y = 2, .y2 = 3, .yc = 1}, Outcome::value, 7},
        {"+ cos * x x1 + xc sin + * x x2 * y y1",
         {.x = x, .y = y, .x1 = x1, .y1 = y1, .x2 = x2, .xc = xc},
         Outcome::value,
         defaultNextY},
        {"- 5 2", {}, Outcome::value, 3},
        {"- 0 x", {.x = 4}, Outcome::value, -4},
        {"x  y", {.x = 4, .y = 9}, Outcome::value, 4},
        {"+ x 1 leftover z", {.x = 4}, Outcome::value, 5},
        {"3abc", {}, Outcome::value, 3},
        {"-2", {}, Outcome::value, -2},
        {"1.5e1", {}, Outcome::value, 15},
        {"1e50", {}, Outcome::value, INFINITY},
        {"- + 16777216 1 16777216", {}, Outcome::value, 0},
        {"* 0 / 1 0", {}, Outcome::value, 0},
        {"* -0 / 1 0", {}, Outcome::value, 0},
        {"* 0 ln -1", {}, Outcome::value, 0},
        {"* 3 x", {.x = -2}, Outcome::value, -6},
        {"/ 1 0", {}, Outcome::fails, 0},
        {"/ 1 -0", {}, Outcome::fails, 0},
        {"/ 1 x", {.x = -0.0f}, Outcome::fails, 0},
        {"+ 1 / 1 0", {}, Outcome::fails, 0},
        {"/ 0 1", {}, Outcome::value, 0},
        {"/ 7 2", {}, Outcome::value, 3.5f},
        {"test 0 5", {}, Outcome::value, 5},
        {"test 3 5", {}, Outcome::value, 3},
        {"test 1 / 1 0", {}, Outcome::value, 1},
        {"test 0 / 1 0", {}, Outcome::fails, 0},
        {"test ln -1 5", {}, Outcome::nan, 0},
        {"< 1 2", {}, Outcome::value, 1},
        {"< 2 1", {}, Outcome::value, 0},
        {"< 1 1", {}, Outcome::value, 0},
        {"< ln -1 1", {}, Outcome::value, 0},
        {"< 1 ln -1", {}, Outcome::value, 0},
        {"sign 0", {}, Outcome::value, 1},
        {"sign -0", {}, Outcome::value, 1},
        {"sign -0.5", {}, Outcome::value, -1},
        {"sign ln -1", {}, Outcome::value, -1},
        {"abs -2.5", {}, Outcome::value, 2.5f},
        {"atan2 1 0", {}, Outcome::value, std::atan2(1.0f, 0.0f)},
        {"atan2 0 -1", {}, Outcome::value, std::atan2(0.0f, -1.0f)},
        {"pow 2 10", {}, Outcome::value, 1024},
        {"pow 0.5 -1", {}, Outcome::value, 2},
        {"sin x", {.x = 1}, Outcome::value, std::sin(1.0f)},
        {"cos x", {.x = 1}, Outcome::value, std::cos(1.0f)},
        {"tan x", {.x = 1}, Outcome::value, std::tan(1.0f)},
        {"atan 1", {}, Outcome::value, std::atan(1.0f)},
        {"ln 1", {}, Outcome::value, 0},
        {"ln 0", {}, Outcome::value, -INFINITY},
        {"square -3", {}, Outcome::value, 9},
        {"sqrt 9", {}, Outcome::value, 3},
        {"sqrt -1", {}, Outcome::nan, 0},
        {"yc", {.yc = nan}, Outcome::nan, 0},
    };
    for (const EvaluationCase& c : cases) {
        SCOPED_TRACE(c.text);
        Formula formula(c.text, variables);
        std::array<float, 8> values = c.values.list();
        // No case expects this value, so a tryEvaluate that reports success without storing a
        // result is caught.
        float result = -123.0f;
        bool ok = formula.tryEvaluate(values.data(), result);
        // Both entries must report the failure in their own way, false from one and an exception
        // from the other; the content of result is not checked.
        if (c.outcome == Outcome::fails) {
            EXPECT_FALSE(ok);
            EXPECT_THROW(formula.evaluate(values.data()), EvaluationError);
            continue;
        }
        ASSERT_TRUE(ok);
        // NaN is unequal to itself, so an equality check would fail even when both entries agree.
        if (!std::isnan(result)) {
            EXPECT_EQ(formula.evaluate(values.data()), result) << "evaluate and tryEvaluate differ";
        }
        if (c.outcome == Outcome::nan)
            EXPECT_TRUE(std::isnan(result)) << result;
        else
            EXPECT_FLOAT_EQ(result, c.expected);
    }
}

// 0 and -0 compare equal, so the table cannot tell whether abs dropped the sign; signbit can. The
// same goes for the sign of a NaN.
TEST(Formula, AbsClearsTheSignBit) {
    float values[8] = {};
    float result = 0;
    ASSERT_TRUE(Formula("abs -0", variables).tryEvaluate(values, result));
    EXPECT_FALSE(std::signbit(result));
    // A negated NaN carries a set sign bit and gets into the formula through x, the first slot.
    values[0] = -std::nanf("");
    ASSERT_TRUE(Formula("abs x", variables).tryEvaluate(values, result));
    EXPECT_TRUE(std::isnan(result));
    EXPECT_FALSE(std::signbit(result));
}

TEST(Formula, DivisionEvaluatesItsDivisorFirst) {
    float values[8] = {};
    Random::seed(99);
    // These are the two values that rand will produce after the same seed, taken by hand in stream
    // order.
    double first = Random::next() * Random::kInverse31;
    double second = Random::next() * Random::kInverse31;
    Random::seed(99);
    // The divisor is evaluated first and takes the first draw, so the quotient is second / first.
    // Subtraction goes left to right and gives first - second. Swapping either order would change
    // what a formula with rand yields for a given seed.
    EXPECT_FLOAT_EQ(Formula("/ rand rand", variables).evaluate(values),
                    static_cast<float>(second) / static_cast<float>(first));
    Random::seed(99);
    EXPECT_FLOAT_EQ(Formula("- rand rand", variables).evaluate(values),
                    static_cast<float>(first) - static_cast<float>(second));
}

TEST(Formula, RandIsAFreshDrawInTheUnitInterval) {
    float values[8] = {};
    Random::seed(5);
    Formula formula("rand", variables);
    // Lies outside the range of a draw, so the first pass cannot count as a repeat.
    float previous = -1.0f;
    int repeats = 0;
    for (int i = 0; i < 10000; ++i) {
        float r = formula.evaluate(values);
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        repeats += r == previous;
        previous = r;
    }
    // Two neighbouring draws may be equal by chance, hence the small allowance. A formula that
    // kept its first draw would reach 9999 repeats.
    EXPECT_LT(repeats, 5);
}

// Only the space separates tokens, so "x\ty" is a single unknown name, and upper and lower case
// differ. In "- -" the second minus is an operation that lacks operands, whereas "--" is no known
// token at all.
TEST(Formula, RefusesTextsThatDoNotParse) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "tokens are missing"},
        {"    ", "tokens are missing"},
        {"+ x", "tokens are missing"},
        {"-", "tokens are missing"},
        {"sin", "tokens are missing"},
        {"test 1", "tokens are missing"},
        {"+ x z", "token \"z\" is neither a parameter nor an operation"},
        {"-x", "token \"-x\" is neither a parameter nor an operation"},
        {".5", "token \".5\" is neither a parameter nor an operation"},
        {"X", "token \"X\" is neither a parameter nor an operation"},
        {"Sin x", "token \"Sin\" is neither a parameter nor an operation"},
        {"+ x\ty 1", "token \"x\ty\" is neither a parameter nor an operation"},
        {"x\n", "token \"x\n\" is neither a parameter nor an operation"},
        {"- -", "tokens are missing"},
        {"-- 1", "token \"--\" is neither a parameter nor an operation"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseError(c.text), c.message) << '"' << c.text << '"';
}

// A typed formula must be one expression and nothing more, and must not hold the tag marks of
// the file it is saved in; files keep reading the first expression of a text.
TEST(Formula, CheckWholeRefusesTrailingTokensAndTagMarks) {
    // A null message marks a text that must be accepted. A lone "<" is the comparison and passes;
    // the mark is refused inside a longer token such as "2>".
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"x  y", "token \"y\" follows the complete expression"},
        {"+ * y y2 yc <nbFunction>", "token \"<nbFunction>\" follows the complete expression"},
        {"+ x 1 leftover z", "token \"leftover\" follows the complete expression"},
        {"3abc 4", "token \"4\" follows the complete expression"},
        {"3<nbFunction>9", "token \"3<nbFunction>9\" holds a \"<\" or \">\" of the file's tags"},
        {"+ x 2>", "token \"2>\" holds a \"<\" or \">\" of the file's tags"},
        {"< x 1", nullptr},
        {"3abc", nullptr},
        {"+ x", "tokens are missing"},
        {"+ x z", "token \"z\" is neither a parameter nor an operation"},
        {"+ * y y2 yc", nullptr},
        {"  sin x  ", nullptr},
        {repeated("- 0", 10) + "x", nullptr},
    };
    for (const Case& c : cases) {
        std::string message = "(parsed)";
        try {
            Formula::checkWhole(c.text, variables);
        } catch (const FormulaError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message ? c.message : "(parsed)") << '"' << c.text << '"';
        // Texts that pass, or that fail merely because of what follows the expression, must still
        // parse through the constructor, which stops after the first expression.
        if (!c.message || std::string(c.message).find("follows") != std::string::npos) {
            EXPECT_EQ(parseError(c.text), "(parsed)") << '"' << c.text << '"';
        }
    }
}

TEST(Formula, CheckWholeRefusesTheFixtureFiles) {
    // Each fixture is read whole and in binary mode, so the check sees its line ends and tags
    // exactly as stored.
    for (const auto& entry : std::filesystem::directory_iterator(FORMULA_TEST_DATA)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_THROW(Formula::checkWhole(text, variables), FormulaError) << entry.path();
    }
}

// The second list declares a variable named "+", which still takes up position 1: "+ first second"
// adds slots 0 and 2, giving 6. Likewise rand draws a number below 1 instead of reading the 3 in
// its slot. Extra spaces in the list do not shift positions, and of two equal names the first one
// counts.
TEST(Formula, OperationNamesComeBeforeVariableNames) {
    float values[] = {2.0f, 3.0f, 4.0f};
    EXPECT_EQ(Formula("+ first second", "first + second").evaluate(values), 2.0f + 4.0f);
    EXPECT_EQ(parseError("+", "first + second"), "tokens are missing");
    EXPECT_NE(Formula("rand", "first rand").evaluate(values), 3.0f);
    EXPECT_EQ(Formula("second", "  first   +  second ").evaluate(values), 4.0f);
    EXPECT_EQ(Formula("a", "a a").evaluate(values), 2.0f);
}

// The final operand counts as a level too: maxDepth times abs plus x is one level too many, while
// maxDepth - 1 subtractions plus x just fit. The long texts must hit the limit during parsing,
// before recursion can use up the stack.
TEST(Formula, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    EXPECT_EQ(parseError(repeated("+", 200000)), tooDeep());
    EXPECT_EQ(parseError(repeated("abs", 200000) + "x"), tooDeep());

    const int deepest = FormulaParser::maxDepth;
    EXPECT_EQ(parseError(repeated("abs", deepest) + "x"), tooDeep());
    Formula deep(repeated("- 0", deepest - 1) + "x", variables);
    float values[8] = {2.0f};
    // Each "- 0" negates what follows it, so an odd number of them turns 2 into -2 and an even
    // number leaves 2.
    EXPECT_EQ(deep.evaluate(values), (deepest - 1) % 2 ? -2.0f : 2.0f);
    Formula copy(deep);
    EXPECT_EQ(copy.evaluate(values), deep.evaluate(values));
}

TEST(Formula, CopiesAreEqualAndIndependent) {
    float v[8] = {3.0f, 5.0f};
    Formula original("- x y", variables);
    Formula copy(original);
    EXPECT_EQ(copy.text(), "- x y");
    EXPECT_EQ(copy.variables(), variables);
    EXPECT_EQ(copy.evaluate(v), -2.0f);

    // Replacing the copy's formula must leave the original's tree and text alone: 3 * 5 = 15 on
    // one side, 3 - 5 = -2 on the other.
    copy = Formula("* x y", variables);
    EXPECT_EQ(copy.evaluate(v), 15.0f);
    EXPECT_EQ(original.evaluate(v), -2.0f);
    EXPECT_EQ(original.text(), "- x y");

    // Assigning an object to itself must not destroy the tree before it has been copied.
    const Formula& self = copy;
    copy = self;
    EXPECT_EQ(copy.evaluate(v), 15.0f);
}
