#pragma once

class Fl_Widget;

// Undo and Redo of the Skeleton menu.
struct EditCommands {
    static void undo(Fl_Widget*, void*);
    static void redo(Fl_Widget*, void*);
};
