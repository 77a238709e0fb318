/*
 * Checks the rules for numbers typed by the user: image sides, point counts, framing points and
 * frames per cycle. Each check returns its verdict and writes the number through a reference only
 * when it accepts it, so the tests start from a known value and expect to find it again after a
 * refusal.
 */
#include "ValidatedInput.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct TextCase {
    const char* text;
    bool accepted;
    int value;
};

// Runs one check over a table. The 800 stands for the setting already in force; the value column
// of a refused row is not used.
void expectCases(bool (*check)(const std::string&, int&), const TextCase* begin,
                 const TextCase* end) {
    for (const TextCase* c = begin; c != end; ++c) {
        int value = 800;
        EXPECT_EQ(check(c->text, value), c->accepted) << '"' << c->text << '"';
        EXPECT_EQ(value, c->accepted ? c->value : 800) << '"' << c->text << '"';
    }
}

TEST(ValidatedInput, SidesFromOneToFifteenThousand) {
    // Leading blanks, a plus sign and trailing text are tolerated. Reading stops at the first
    // character that is not a digit, so "1e3" gives 1.
    const TextCase cases[] = {
        {"15000", true, 15000}, {"15001", false, 0}, {"1", true, 1},   {"0", false, 0},
        {"-640", false, 0},     {"abc", false, 0},   {"", false, 0},   {"  640", true, 640},
        {"480px", true, 480},   {"+32", true, 32},   {"1e3", true, 1}, {"99999999999", false, 0},
    };
    expectCases(ValidatedInput::side, std::begin(cases), std::end(cases));
}

TEST(ValidatedInput, PointCountsArePositive) {
    // A number too large for int is accepted here as INT_MAX, since this check has no upper limit
    // of its own.
    const TextCase cases[] = {
        {"1", true, 1},    {"0", false, 0},        {"-5", false, 0},
        {"abc", false, 0}, {"20000", true, 20000}, {"99999999999", true, INT_MAX},
    };
    expectCases(ValidatedInput::positive, std::begin(cases), std::end(cases));
}

TEST(ValidatedInput, FramingPointsFromOneToAHundredMillion) {
    // The limit itself passes and one more fails; oversized input is refused, not cut down to the
    // limit.
    const TextCase cases[] = {
        {"1", true, 1},
        {"0", false, 0},
        {"-5", false, 0},
        {"100000", true, 100000},
        {"100000000", true, 100000000},
        {"100000001", false, 0},
        {"2147483647", false, 0},
        {"99999999999", false, 0},
    };
    expectCases(ValidatedInput::framingPoints, std::begin(cases), std::end(cases));
}

TEST(ValidatedInput, FramesPerCycleFromTwoToTheLimitTruncated) {
    using Frames = ValidatedInput::Frames;
    // The fraction is dropped, so 2.7 gives 2 and 1000.9 still passes as 1000, but 1.99 is
    // ignored. NaN is grouped with the numbers that are too small.
    const struct {
        double number;
        Frames result;
        int frames;
    } cases[] = {
        {1, Frames::ignored, 0},         {1.99, Frames::ignored, 0},
        {-3, Frames::ignored, 0},        {NAN, Frames::ignored, 0},
        {-INFINITY, Frames::ignored, 0}, {2, Frames::accepted, 2},
        {2.7, Frames::accepted, 2},      {50, Frames::accepted, 50},
        {1000, Frames::accepted, 1000},  {1000.9, Frames::accepted, 1000},
        {1001, Frames::outOfRange, 0},   {100000, Frames::outOfRange, 0},
        {1e20, Frames::outOfRange, 0},   {INFINITY, Frames::outOfRange, 0},
    };
    for (const auto& c : cases) {
        int frames = 50;
        EXPECT_EQ(ValidatedInput::frameCount(c.number, frames), c.result) << c.number;
        EXPECT_EQ(frames, c.result == Frames::accepted ? c.frames : 50) << c.number;
    }
}

} // namespace
