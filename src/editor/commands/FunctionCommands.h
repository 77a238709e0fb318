#pragma once

class Fl_Widget;

// Commands of the Function menu: selection, clipboard, reshape and the system type.
struct FunctionCommands {
    static void previous(Fl_Widget*, void*);
    static void next(Fl_Widget*, void*);
    static void cut(Fl_Widget*, void*);
    static void copy(Fl_Widget*, void*);
    static void paste(Fl_Widget*, void*);
    static void reshape(Fl_Widget*, void*);
    static void systemType(Fl_Widget*, void*);
    static void editFormulas(Fl_Widget*, void*);
    static void editCoefficients(Fl_Widget*, void*);
};
