/*
 * Checks how the mouse button number and the left-button-alone flag are worked out from the
 * toolkit's event key and its mask of buttons held.
 */
#include "DragGesture.h"

#include <FL/Enumerations.H>
#include <gtest/gtest.h>

TEST(DragGesture, ButtonAndRelativeMotionFromTheEventState) {
    struct Case {
        int key, state;
        bool rotDil;
        int button;
        bool leftAlone;
    };
    const int b1 = FL_BUTTON1, b2 = FL_BUTTON2, b3 = FL_BUTTON3;
    // Two buttons held together count as button 2, whichever of them was pressed last. Shift does
    // not stop the left button from being alone, but rotDil does.
    const Case cases[] = {
        {FL_Button + 1, b1, false, 1, true},       {FL_Button + 1, b1 | FL_SHIFT, false, 1, true},
        {FL_Button + 1, b1, true, 1, false},       {FL_Button + 2, b2, false, 2, false},
        {FL_Button + 3, b3, false, 3, false},      {FL_Button + 3, b1 | b3, false, 2, false},
        {FL_Button + 1, b1 | b3, false, 2, false}, {FL_Button + 2, b1 | b2, false, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DragGesture::button(c.key, c.state), c.button) << c.key << " " << c.state;
        EXPECT_EQ(DragGesture::leftAlone(c.state, c.rotDil), c.leftAlone)
            << c.key << " " << c.state;
    }
}
