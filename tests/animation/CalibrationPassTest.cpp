/*
 * Checks how a timed trial pass is turned into a frame interval and a number of points per frame.
 * A pass is planned from seconds and rate, its measured time and points go to after, and the
 * outcome either asks for another pass or is final. The bar widths and the reading of the typed
 * rate are checked separately, as static functions.
 */
#include "CalibrationPass.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(CalibrationPass, StartsWithTheIntervalOfTheRate) {
    const CalibrationPass pass(8, 16);
    // 1000 ms / 16 is 62.5, cut to 62, and 8 seconds at 16 frames make 128 frames. At a rate of
    // 2000 the same division gives 0.
    EXPECT_EQ(pass.intervalFrame, 62);
    EXPECT_EQ(pass.frames(), 128);
    EXPECT_EQ(CalibrationPass(8, INT_MAX).frames(), 8LL * INT_MAX) << "no int overflow";
    EXPECT_EQ(CalibrationPass(8, 2000).intervalFrame, 0);
}

struct PassCase {
    const char* what;
    int rate, interval;
    long long elapsed, total;
    bool usable, final, tooSlow;
    int newInterval, pointsPerFrame;
};

// A pass of 128 frames at 16 frames per second should take 8 seconds.
TEST(CalibrationPass, OutcomeOfAPass) {
    // The new interval is the old one times 8 / elapsed, cut and at least 1: 62 * 8 / 10 gives 49,
    // and 62 * 8 / 7 gives 70. Points per frame are total / (rate * elapsed), so 1280000 / 160
    // gives 8000. With no time elapsed neither can be computed, and the interval stays.
    const PassCase cases[] = {
        {"too long: shorter interval, again", 16, 62, 10, 1280000, true, false, false, 49, 8000},
        {"on time", 16, 62, 8, 1280000, true, true, false, 62, 10000},
        {"early", 16, 62, 7, 1120000, true, true, false, 70, 10000},
        {"within the second it began", 16, 62, 0, 5000, false, false, false, 62, 0},
        {"too slow even at 1 ms", 16, 1, 10, 128000, true, true, true, 1, 800},
        {"points per frame at least 1", 16, 62, 8, 3, true, true, false, 62, 1},
        {"points for framing fit an int", 1, 1000, 1, 1LL << 40, true, true, false, 8000,
         INT_MAX / 5},
    };
    for (const PassCase& c : cases) {
        CalibrationPass pass(8, c.rate);
        // Replaces the interval the constructor derived from the rate, so that a row can stand for
        // a later pass, such as 1 ms at rate 16.
        pass.intervalFrame = c.interval;
        const CalibrationPass::Outcome o = pass.after(c.elapsed, c.total);
        EXPECT_EQ(o.usable, c.usable) << c.what;
        EXPECT_EQ(o.final, c.final) << c.what;
        EXPECT_EQ(o.tooSlow, c.tooSlow) << c.what;
        EXPECT_EQ(o.intervalFrame, c.newInterval) << c.what;
        if (c.usable) {
            EXPECT_EQ(o.pointsPerFrame, c.pointsPerFrame) << c.what;
        }
    }
}

TEST(CalibrationPass, BarWidths) {
    // 600 * 1 / 128 is 4.69, cut to 4. The row with INT_MAX needs a product beyond int.
    EXPECT_EQ(CalibrationPass::progressWidth(600, 1, 16, 8), 4);
    EXPECT_EQ(CalibrationPass::progressWidth(600, 64, 16, 8), 300);
    EXPECT_EQ(CalibrationPass::progressWidth(600, 128, 16, 8), 600);
    EXPECT_EQ(CalibrationPass::progressWidth(15000, 8LL * INT_MAX, INT_MAX, 8), 15000);
    EXPECT_EQ(CalibrationPass::resultWidth(600, 8, 8), 600);
    EXPECT_EQ(CalibrationPass::resultWidth(600, 8, 10), 480);
    EXPECT_EQ(CalibrationPass::resultWidth(600, 8, 0), 0) << "a pass of no time shows no bar";
}

TEST(CalibrationPass, RateMustBeAPositiveNumber) {
    struct Case {
        const char* answer;
        bool accepted;
        int rate;
    };
    const Case cases[] = {{"16", true, 16}, {" 25 fps", true, 25}, {"1", true, 1},
                          {"0", false, 0},  {"-5", false, 0},      {"abc", false, 0},
                          {"", false, 0},   {nullptr, false, 0},   {"99999999999", true, INT_MAX}};
    for (const Case& c : cases) {
        // No accepted answer yields -1, so the value shows whether a refused one wrote to rate.
        int rate = -1;
        EXPECT_EQ(CalibrationPass::readRate(c.answer, rate), c.accepted)
            << (c.answer ? c.answer : "(cancelled)");
        EXPECT_EQ(rate, c.accepted ? c.rate : -1) << "a refused answer changes nothing";
    }
}

} // namespace
