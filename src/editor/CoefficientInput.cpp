/*
 * Sends the undo and redo keys of a coefficient field to the editing session while its text equals
 * the one last given to shown; other events go on to Fl_Input.
 */
#include "CoefficientInput.h"

#include "EditSession.h"

#include <FL/Fl.H>

CoefficientInput::CoefficientInput(int x, int y, int w, int h, const char* label, Torva& main)
    : Fl_Input(x, y, w, h, label), main(main) {}

void CoefficientInput::shown(const std::string& text) {
    shownText = text;
}

bool CoefficientInput::untouched() const {
    // Before the first call of shown, shownText is empty and the field counts as touched.
    return !shownText.empty() && shownText == value();
}

int CoefficientInput::handle(int event) {
    if (event != FL_KEYBOARD || !(Fl::event_state() & FL_CTRL) || !untouched())
        return Fl_Input::handle(event);
    const int key = Fl::event_key();
    const bool shift = Fl::event_state() & FL_SHIFT;
    if (key == 'z' && !shift) {
        EditSession::instance().undo(main);
        return 1;
    }
    if ((key == 'z' && shift) || key == 'y') {
        EditSession::instance().redo(main);
        return 1;
    }
    return Fl_Input::handle(event);
}
