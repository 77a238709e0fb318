/*
 * Feeds generated formula texts to the parser and compares three evaluations of whatever parses:
 * tryEvaluate, tryEvaluate on a copy, and evaluate. The texts are random token lists, random bytes
 * and all prefixes of three valid formulas. The generator starts from a fixed seed in each test,
 * so a failing text comes back on the next run.
 */
#include "EvaluationError.h"
#include "Formula.h"
#include "FormulaError.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

const std::string variables = "x y x1 y1 x2 y2 xc yc";

// Besides operations and variables this holds awkward tokens: a number with letters behind it,
// unknown names, a tiny literal, an empty entry that merely doubles a space, and a tab, which does
// not separate tokens.
const char* const vocabulary[] = {
    "+",    "-",    "*",    "/",  "<",    "test",   "atan2", "pow",  "abs", "sin",
    "cos",  "tan",  "atan", "ln", "sign", "square", "sqrt",  "rand", "x",   "y",
    "x1",   "y1",   "x2",   "y2", "xc",   "yc",     "0",     "-0",   "1",   "-2.5",
    "1e30", "3abc", "z",    ".5", "-x",   "1e-45",  "",      "\t",
};

// Comparing bits tells 0 from -0, which == would treat as equal. Two NaNs match whatever their
// bits.
bool sameResult(float a, float b) {
    std::uint32_t bitsA, bitsB;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB || (std::isnan(a) && std::isnan(b));
}

class FormulaFuzz : public ::testing::Test {
protected:
    std::mt19937 generator{20240611};

    // The upper bound is excluded, so n must be at least 1; below(25) gives 0 to 24, and an empty
    // text is possible.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); }

    std::string tokenText() {
        std::string text;
        int count = below(25);
        for (int i = 0; i < count; ++i)
            text += std::string(vocabulary[below(std::size(vocabulary))]) + " ";
        return text;
    }

    std::string byteText() {
        std::string text;
        int count = below(40);
        for (int i = 0; i < count; ++i)
            text += below(4) == 0 ? ' ' : static_cast<char>(below(256));
        return text;
    }

    float randomValue() {
        const float special[] = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min()};
        if (below(3) == 0)
            return special[below(std::size(special))];
        return std::uniform_real_distribution<float>(-10.0f, 10.0f)(generator);
    }

    // Parsing gives a tree or a FormulaError; a tree evaluates the same way through both
    // entries and through a copy.
    void check(const std::string& text) {
        try {
            Formula formula(text, variables);
            float values[8];
            for (float& v : values)
                v = randomValue();
            // Reseeding before each of the three evaluations hands rand the same draws; without it
            // a formula with rand would differ from itself.
            Random::seed(3);
            float quiet = 0.0f;
            bool ok = formula.tryEvaluate(values, quiet);
            Random::seed(3);
            float copied = 0.0f;
            EXPECT_EQ(Formula(formula).tryEvaluate(values, copied), ok) << text;
            // The result is compared only after a success.
            EXPECT_TRUE(!ok || sameResult(copied, quiet)) << text;
            Random::seed(3);
            try {
                float thrown = formula.evaluate(values);
                EXPECT_TRUE(ok && sameResult(thrown, quiet)) << text;
            } catch (const EvaluationError&) {
                EXPECT_FALSE(ok) << text;
            }
        } catch (const FormulaError&) {
        } catch (...) {
            ADD_FAILURE() << "unexpected exception for \"" << text << '"';
        }
    }
};

} // namespace

TEST_F(FormulaFuzz, RandomTokenAndByteStrings) {
    for (int i = 0; i < 4000; ++i) {
        check(tokenText());
        check(byteText());
    }
}

TEST_F(FormulaFuzz, TruncatedValidFormulas) {
    const std::string formulas[] = {
        "+ cos * x x1 + xc sin + * x x2 * y y1",
        "test < x 0 / 1 sqrt abs x pow atan2 y x -1.5e2",
        "* sign ln square tan atan rand - / 0 y yc",
    };
    // Starting at 0 and ending at the full size covers the empty text, the whole formula and cuts
    // inside a token, such as "+ co".
    for (const std::string& formula : formulas)
        for (std::size_t length = 0; length <= formula.size(); ++length)
            check(formula.substr(0, length));
}
