#pragma once

class Fl_Widget;

// Commands of the Color menu.
struct ColorCommands {
    static void openColorMap(Fl_Widget*, void*);
    static void colorOrGray(Fl_Widget*, void*);
    static void builtInMap(Fl_Widget*, void*);
};
