/*
 * Static handlers with FLTK's callback signature, so that a menu can call them without an object.
 */
#pragma once

class Fl_Widget;

// Commands of the Animation menu.
struct AnimationCommands {
    static void zoom(Fl_Widget*, void*);
    static void transition(Fl_Widget*, void*);
    static void rotation(Fl_Widget*, void*);
    static void stop(Fl_Widget*, void*);
    static void saveAnimation(Fl_Widget*, void*);
};
