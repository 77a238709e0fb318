/*
 * Reads FLTK's button bits and key code: FL_Button + 3 gives 3, unless buttons 1 and 3 are both
 * down.
 */
#include "DragGesture.h"

#include <FL/Enumerations.H>

bool DragGesture::leftAlone(int eventState, bool rotDil) {
    return !rotDil && (eventState & FL_BUTTON1) && !(eventState & (FL_BUTTON2 | FL_BUTTON3));
}

int DragGesture::button(int eventKey, int eventState) {
    if ((eventState & FL_BUTTON1) && (eventState & FL_BUTTON3))
        return 2;
    return eventKey - FL_Button;
}
