#pragma once

class Fl_Group;

// The row of eleven picture buttons below the menu bar.
class Toolbar {
public:
    // Creates the group at (0, 30), width x 27, inside the current group, and closes it.
    static Fl_Group* create(int width);
};
