#pragma once

class Fl_Widget;

// Commands only the toolbar offers: the enlarged view and the Rot/Dil switch.
struct ToolbarCommands {
    static void enlarge(Fl_Widget*, void*);
    static void rotDil(Fl_Widget*, void*);
};
