/*
 * Checks number formatting and parsing against the C library, with printf's %f and strtod as
 * references, and against literal results where the expected behaviour differs from the library or
 * has to be fixed exactly. Comparisons go through helpers that tell signed zeros apart and accept
 * NaN. The references follow LC_NUMERIC, so they match only while the decimal separator is a
 * point; the last test switches to a comma and therefore uses literals alone.
 */
#include "Numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printfFixed(double v) {
    // The longest result is -DBL_MAX: a sign, 309 digits, a point, six decimals and the terminator
    // make 318 characters, so 400 is enough.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return buffer;
}

// Plain == is not enough here: it calls 0.0 and -0.0 equal and a NaN unequal to itself. Two NaNs
// match if their signs agree, whatever their payload.
bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

// Switches LC_NUMERIC to a locale whose decimal separator is a comma, for the scope.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
            // setlocale returns null for a locale that is not installed. Formatting 0.5 then
            // proves that the accepted one really prints a comma.
            if (std::setlocale(LC_NUMERIC, name) && printfFixed(0.5) == "0,500000") {
                active = true;
                return;
            }
        }
        // A name may have been accepted and then failed the comma check, so the locale is reset
        // before giving up.
        std::setlocale(LC_NUMERIC, "C");
    }
    // Goes back to "C", the locale a program starts in, not to a saved earlier one. Later tests
    // need this, as their references expect a decimal point.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    // Stays false when no listed locale passed the check; the test must look at it before relying
    // on a comma.
    bool active = false;
};

} // namespace

TEST(Numbers, FixedGivesSixDecimalsLikePrintf) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A negative value that rounds to zero keeps its sign, so -0.0000004 gives -0.000000. The
    // float 123456.7f is widened first, which exposes its stored value 123456.703125.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.500000"},
        {-2.0, "-2.000000"},
        {-0.0, "-0.000000"},
        {1e-7, "0.000000"},
        {static_cast<double>(123456.7f), "123456.703125"},
        {2.0000005, "2.000001"},
        {-0.0000004, "-0.000000"},
        {1e20, "100000000000000000000.000000"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan, "nan"},
        {-nan, "-nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers::fixed(c.value), c.text) << c.text;
        // The second check confirms that the literal in the table is also what the platform's
        // printf gives.
        EXPECT_EQ(numbers::fixed(c.value), printfFixed(c.value)) << c.text;
    }
    // These have 309 digits before the point, so printf supplies the expected text instead of a
    // literal.
    EXPECT_EQ(numbers::fixed(DBL_MAX), printfFixed(DBL_MAX));
    EXPECT_EQ(numbers::fixed(-DBL_MAX), printfFixed(-DBL_MAX));
}

TEST(Numbers, FixedMatchesPrintfOverManyMagnitudes) {
    // The constant seed makes a failure repeatable with the same standard library.
    std::mt19937_64 generator(12345);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 40);
    for (int i = 0; i < 20000; ++i) {
        // ldexp multiplies by a power of two, so magnitudes reach from below 2^-12, where few
        // decimals remain, up to 2^40, about 1.1e12.
        double v = std::ldexp(mantissa(generator), exponent(generator));
        // ASSERT ends the test at the first mismatch instead of reporting thousands.
        ASSERT_EQ(numbers::fixed(v), printfFixed(v)) << v;
        float f = static_cast<float>(v);
        ASSERT_EQ(numbers::fixed(f), printfFixed(f)) << f;
    }
}

TEST(Numbers, LeadingDoubleReadsLikeStrtod) {
    const char* texts[] = {
        "1.5",
        "  1.5e3xyz",
        "-0.5",
        "+2",
        ".5",
        "5.",
        "abc",
        "",
        "-",
        "+",
        "+-1",
        "-+1",
        "1e",
        "1e+",
        "1e-2",
        "\t\n\v\f\r 7",
        "inf",
        "-Infinity",
        "INF",
        "nan",
        "-nan",
        "1e400",
        "-1e400",
        "1e-400",
        "0e999",
        "0.000001e-320",
        "123456789e-330",
        "0.00000000000000000000000000000000000000000000000000000001e400",
        "-0",
        "3abc",
        "1,5",
        ". 5",
        "e5",
        "00012.5000",
        "0.5.e9",
    };
    // Texts out of the double's range whose exponent follows a second point: the number ends at
    // that point, so the exponent must not count.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    // tiny is 1e-401 and huge is 9e400, so strtod gives zero and infinity. Counting the exponent
    // would swap them: 1e-401 with e999 would become 1e598, which overflows.
    const std::string huge = "9" + std::string(400, '0');
    const std::string beyondRange[] = {tiny + "..e999", tiny + ".e999", huge + ".5.e-999",
                                       huge + "..e-999", "-" + tiny + "..e999"};
    for (const std::string& text : beyondRange) {
        double expected = std::strtod(text.c_str(), nullptr);
        // Only the first twelve characters are printed, since each text is over 400 long.
        EXPECT_TRUE(sameDouble(numbers::leadingDouble(text), expected)) << text.substr(0, 12);
    }
    for (const char* text : texts) {
        double expected = std::strtod(text, nullptr);
        double got = numbers::leadingDouble(text);
        EXPECT_TRUE(sameDouble(got, expected))
            << '"' << text << "\" gives " << got << " instead of " << expected;
    }
}

TEST(Numbers, LeadingDoubleReadsTheFixtureFilesLikeStrtod) {
    for (const auto& entry : std::filesystem::directory_iterator(TEXTFILE_TEST_DATA)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Loads the whole file, though only the number at its start matters; what follows must not
        // disturb the result.
        std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(sameDouble(numbers::leadingDouble(text), std::strtod(text.c_str(), nullptr)))
            << entry.path();
    }
}

TEST(Numbers, LeadingDoubleReadsOnlyDecimalNumbers) {
    // strtod would read this as hexadecimal 16, so the expectation is a literal: reading stops at
    // the x, leaving 0.
    EXPECT_EQ(numbers::leadingDouble("0x10"), 0.0);
    // The view ends after 2.5 without a terminator, so the length alone marks the end.
    EXPECT_EQ(numbers::leadingDouble(std::string_view("2.5junk", 3)), 2.5);
}

TEST(Numbers, LeadingIntReadsLikeAtoiAndSaturates) {
    // Expected values are literals because atoi is undefined for numbers outside int; here they
    // clamp to INT_MAX or INT_MIN. A sign not directly followed by a digit gives 0.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+5", 5},
        {"x", 0},
        {"", 0},
        {"- 1", 0},
        {"1.9", 1},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers::leadingInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Numbers, IgnoreACommaLocale) {
    CommaLocale locale;
    if (!locale.active)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(numbers::fixed(0.5), "0.500000");
    EXPECT_EQ(numbers::fixed(-1234.25), "-1234.250000");
    EXPECT_EQ(numbers::leadingDouble("1.25"), 1.25);
    // Under this locale strtod would take the comma as the separator and return 1.25; the expected
    // 1.0 shows that reading stops there.
    EXPECT_EQ(numbers::leadingDouble("1,25"), 1.0);
    EXPECT_EQ(numbers::leadingInt(" 12"), 12);
}
