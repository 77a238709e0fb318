#pragma once

// How a mouse drag on the schema is read from the toolkit's event state.
class DragGesture {
public:
    // Only button 1 down and Rot/Dil off: the drag moves by relative steps.
    static bool leftAlone(int eventState, bool rotDil);
    // 1, 2 or 3 for the button pressed last (its key symbol minus the first mouse-button code);
    // buttons 1 and 3 held together act as button 2.
    static int button(int eventKey, int eventState);
};
