#pragma once

// The arithmetic of the calibration. A measurement pass shows rate x seconds frames of
// intervalFrame milliseconds each and counts the points calculated; when the pass took longer
// than it should (drawing and events take time too), the interval is shortened in proportion
// and the pass repeated. A pass within the time gives the points per frame.
class CalibrationPass {
public:
    struct Outcome {
        bool usable = false;  // false for a pass ended within the second it began
        bool final = false;   // no further pass
        bool tooSlow = false; // even the shortest interval misses the rate
        int intervalFrame = 0;
        int pointsPerFrame = 0;
    };

    int seconds;
    int rate;
    int intervalFrame;

    CalibrationPass(int seconds, int rate);

    long long frames() const { return static_cast<long long>(rate) * seconds; }
    // The result of the pass when it took elapsed whole seconds and calculated total points;
    // a pass that missed the rate even at 1 ms keeps the interval at 1 ms.
    Outcome after(long long elapsed, long long total) const;

    // The widths of the progress bar after the given frame and of the bar showing the time used.
    static int progressWidth(int windowWidth, long long frame, int rate, int seconds);
    static int resultWidth(int windowWidth, int seconds, long long elapsed);
    // The frame rate typed in answer (read like atoi); false when it is not a positive number.
    static bool readRate(const char* answer, int& rate);

    static constexpr int defaultRate = 16;
    static constexpr int measuredSeconds = 8;
};
