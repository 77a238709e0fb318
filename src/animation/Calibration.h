#pragma once

class CalibrationPass;
class Projection;
class Skeleton;
class Torva;

// Measures how many points the machine calculates per animation frame at a frame rate the
// user chose (CalibrationDialog), and switches the animations to frames of that many points.
// Runs in mode 4; Escape (which leaves that mode) ends it without storing anything.
class Calibration {
public:
    // Passes of the given seconds over the dragon until one keeps to the rate; stores
    // pointsPerFrame, pointsForFraming (five times as many) and the shortened intervalFrame.
    static void calibrate(Torva& window, int seconds, int rate);

    // The strip below the measured image that holds the two bars.
    static constexpr int barsHeight = 10;

private:
    static long long measure(Torva& window, Skeleton& dragon, Projection& projection,
                             const CalibrationPass& pass, unsigned long& clockStart);
    static void drawBar(Torva& window, int y, int width);
    static void drawResult(Torva& window, int width);
};
