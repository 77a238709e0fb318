#pragma once

class Fl_Widget;

// Commands of the Help menu.
struct HelpCommands {
    static void documentation(Fl_Widget*, void*);
    static void demo(Fl_Widget*, void*);
    static void about(Fl_Widget*, void*);
};
