/*
 * Asks for consent and a frame rate, then runs the calibration in its own engine mode. Cancelling
 * or a rate that is not positive returns false before the window's state is touched.
 */
#include "CalibrationDialog.h"

#include "Alert.h"
#include "Calibration.h"
#include "CalibrationPass.h"
#include "Torva.h"
#include "Translate.h"

#include <string>

int CalibrationDialog::rememberedRate = CalibrationPass::defaultRate;

bool CalibrationDialog::run(Torva& window) {
    // Refuses to start a second calibration while one is running.
    if (window.mode == Engine::calibration)
        return false;
    if (!Alert::ask("%s", _("Do you want the program to calibrate the number\nof pixels to "
                            "calculate for each frame?\n\n(Esc to cancel the process)")))
        return false;
    const std::string proposal = std::to_string(rememberedRate);
    const char* answer = Alert::input("%s", proposal.c_str(), _("How many frames per second?"));
    if (!answer)
        return false;
    int rate = 0;
    if (!CalibrationPass::readRate(answer, rate)) {
        Alert::show("%s", _("The number of frames per second must be a positive number."));
        return false;
    }
    // Stored only once it is valid, so the next proposal is a usable rate.
    rememberedRate = rate;
    window.mode = Engine::calibration;
    Calibration::calibrate(window, CalibrationPass::measuredSeconds, rate);
    // Leaves the window in editing mode, whatever mode it was in before.
    window.mode = Engine::editing;
    window.restartRequested = true;
    window.redraw();
    return true;
}
