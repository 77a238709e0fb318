/*
 * Finds how many points per frame the machine manages at a requested frame rate. calibrate repeats
 * timed passes: measure calculates dragon frames by the clock and sums their points, drawResult
 * shows the time taken, and CalibrationPass turns time and total into the next frame interval or a
 * final point count. The window's mode carries cancellation, so it is tested around each frame and
 * again before results are stored.
 */
#include "Calibration.h"

#include "Alert.h"
#include "CalibrationPass.h"
#include "Parameters.h"
#include "Projection.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <ctime>

// A pass cancelled by Escape, or one that ended within the second it began, gives no values.
void Calibration::calibrate(Torva& window, int seconds, int rate) {
    Skeleton dragon("dragon");
    Framing framing = window.points.frame(dragon, window.pointsForFraming);
    Projection projection(framing, window.w(), window.h(), dragon, 1);
    // The image leaves the bottom strip free for the bars; the lower limit of 1 keeps its height
    // positive in a very low window.
    window.setImage(window.w(), std::max(1, window.h() - barsHeight), -1, -1, -1);
    // The passes write trial intervals into the window, so the old one is kept for a run that
    // stores nothing.
    const int previousInterval = window.intervalFrame;
    CalibrationPass pass(seconds, rate);
    unsigned long clockStart = window.milliseconds();
    bool stored = false;
    while (!stored && window.mode == Engine::calibration) {
        window.intervalFrame = pass.intervalFrame;
        const std::time_t start = std::time(nullptr);
        const long long total = measure(window, dragon, projection, pass, clockStart);
        // Counted in whole seconds, so a very short pass can give 0; an unusable outcome repeats
        // the pass with the interval unchanged.
        const long long elapsed = std::time(nullptr) - start;
        if (window.mode != Engine::calibration)
            break;
        drawResult(window, CalibrationPass::resultWidth(window.w(), seconds, elapsed));
        const CalibrationPass::Outcome outcome = pass.after(elapsed, total);
        if (!outcome.usable)
            continue;
        pass.intervalFrame = window.intervalFrame = outcome.intervalFrame;
        if (outcome.tooSlow)
            Alert::show(_("System to slow to show %d frames per second."), rate);
        if (outcome.final && window.mode == Engine::calibration) {
            window.pointsPerFrame = outcome.pointsPerFrame;
            // For example, 20000 points per frame ask for 100000 framing points, unless the
            // maximum is lower.
            window.pointsForFraming =
                std::min(5 * outcome.pointsPerFrame, Parameters::maxPointsForFraming);
            stored = true;
        }
    }
    // With clockNumber off, AnimationFrames::calculate limits frames by pointsPerFrame instead of
    // by time.
    if (stored)
        window.clockNumber = false;
    else
        window.intervalFrame = previousInterval;
    window.setImage(window.w(), window.h(), -1, -1, -1);
}

// One pass: rate x seconds frames of the dragon, the progress bar growing after each.
long long Calibration::measure(Torva& window, Skeleton& dragon, Projection& projection,
                               const CalibrationPass& pass, unsigned long& clockStart) {
    long long total = 0;
    // Counting from 1 makes i the number of finished frames when the bar is drawn.
    for (long long i = 1; window.mode == Engine::calibration && i <= pass.frames(); ++i) {
        total += window.calculateFrameByClock(dragon, projection, *window.image, clockStart);
        if (window.mode == Engine::calibration)
            drawBar(window, window.h() - barsHeight,
                    CalibrationPass::progressWidth(window.w(), i, pass.rate, pass.seconds));
    }
    return total;
}

void Calibration::drawBar(Torva& window, int y, int width) {
    window.make_current();
    fl_color(FL_YELLOW);
    fl_rectf(0, y, width, barsHeight / 2);
}

// The progress bar is cleared; below it a bar shows the time the pass took against its length.
void Calibration::drawResult(Torva& window, int width) {
    // Each bar takes half of the 10-pixel strip: in a window 600 high, progress covers rows 590 to
    // 594 and the result 595 to 599.
    window.make_current();
    fl_color(FL_BLACK);
    fl_rectf(0, window.h() - barsHeight, window.w(), barsHeight / 2);
    if (width > 0)
        drawBar(window, window.h() - barsHeight / 2, width);
}
