#pragma once

class Torva;

// The "Calibrate" button of the parameters dialog: asks whether to calibrate and at which
// frame rate, then measures (Calibration).
class CalibrationDialog {
public:
    // True when a measurement ran.
    static bool run(Torva& window);

    // The rate proposed by the next question: the last one accepted.
    static int rememberedRate;
};
