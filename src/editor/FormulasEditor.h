#pragma once

class Fl_Widget;
class Fl_Window;
class Torva;

// The window of Function > Edit Formulas: the two formulas of the formula system, installed
// together by "Set formulas" (or Enter). Every use of the command opens a new window.
class FormulasEditor {
public:
    static Fl_Window* open(Torva& window);

    // Positions of the widgets "Set formulas" finds in its own group.
    static constexpr int nextXPosition = 5;
    static constexpr int nextYPosition = 7;
    static constexpr int buttonPosition = 8;

private:
    static void setFormulas(Fl_Widget* button, void* window);
};
