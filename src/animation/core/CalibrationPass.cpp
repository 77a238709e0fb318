/*
 * Turns the time and point count of a measuring pass into the next frame interval and the points
 * per frame, using whole-number division throughout. The caller repeats passes until an outcome is
 * final.
 */
#include "CalibrationPass.h"

#include "Numbers.h"

#include <algorithm>
#include <climits>

CalibrationPass::CalibrationPass(int seconds, int rate)
    : seconds(seconds), rate(rate), intervalFrame(1000 / rate) {}

CalibrationPass::Outcome CalibrationPass::after(long long elapsed, long long total) const {
    Outcome outcome;
    outcome.intervalFrame = intervalFrame;
    // A zero time would divide by zero below, so the outcome stays unusable and keeps the old
    // interval.
    if (elapsed <= 0)
        return outcome;
    outcome.usable = true;
    // With 8 seconds, 62 ms and 10 seconds elapsed this gives 49 ms; at 1 ms it gives 0, which
    // marks the rate as out of reach.
    const long long interval = seconds * static_cast<long long>(intervalFrame) / elapsed;
    outcome.tooSlow = interval == 0;
    outcome.final = outcome.tooSlow || elapsed <= seconds;
    outcome.intervalFrame = static_cast<int>(std::clamp<long long>(interval, 1, INT_MAX));
    // For example, 1280000 points in 10 seconds at rate 16 give 8000 per frame.
    const long long points = total / elapsed / rate;
    outcome.pointsPerFrame = static_cast<int>(std::clamp<long long>(points, 1, INT_MAX / 5));
    return outcome;
}

int CalibrationPass::progressWidth(int windowWidth, long long frame, int rate, int seconds) {
    return static_cast<int>(windowWidth * frame / rate / seconds);
}

int CalibrationPass::resultWidth(int windowWidth, int seconds, long long elapsed) {
    if (elapsed <= 0)
        return 0;
    return static_cast<int>(
        std::min<long long>(windowWidth * static_cast<long long>(seconds) / elapsed, INT_MAX));
}

bool CalibrationPass::readRate(const char* answer, int& rate) {
    const int value = answer ? numbers::leadingInt(answer) : 0;
    if (value <= 0)
        return false;
    rate = value;
    return true;
}
