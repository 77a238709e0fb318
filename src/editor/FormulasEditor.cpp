/*
 * Builds a window with the two formulas and installs them when its button is pressed. open fills
 * the inputs from the global systemFormulas; setFormulas finds the inputs again by their index in
 * the button's group. The order in which open creates its widgets therefore has to agree with the
 * positions in the header.
 */
#include "FormulasEditor.h"

#include "Alert.h"
#include "FormulaError.h"
#include "FormulaMap.h"
#include "SystemFormulas.h"
#include "Torva.h"
#include "Translate.h"
#include "commands/RunRules.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cassert>

namespace {
// A closed editor is deleted once the toolkit has finished with its events.
void closeEditor(Fl_Widget* window, void*) {
    window->hide();
    Fl::delete_widget(window);
}

// A new FLTK widget joins the group being built, so each label takes up one child index.
Fl_Box* label(int x, int y, int w, int h, const char* text, Fl_Align align) {
    Fl_Box* box = new Fl_Box(x, y, w, h, text);
    box->align(align | FL_ALIGN_INSIDE);
    return box;
}

Fl_Input* formulaInput(int y, const std::string& text) {
    Fl_Input* input = new Fl_Input(60, y, 450, 28);
    input->box(FL_PLASTIC_DOWN_BOX);
    input->value(text.c_str());
    return input;
}

int textWidth(const Fl_Widget& widget, const char* text) {
    // fl_width measures in the current font, so the widget's own font has to be set first.
    fl_font(widget.labelfont(), widget.labelsize());
    return static_cast<int>(fl_width(text));
}
} // namespace

// The window deletes itself after it is closed, and the pointer returned is then no longer valid.
Fl_Window* FormulasEditor::open(Torva& main) {
    Fl_Window* window = new Fl_Window(520, 173, _("Formulas editor"));
    Fl_Group* group = new Fl_Group(0, 0, 520, 173);
    label(10, 10, 500, 18, _("Enter the formulas of x(n+1) and y(n+1) using prefix notation."),
          FL_ALIGN_LEFT);
    label(10, 28, 500, 18, _("Variables: x y x1 x2 y1 y2 xc yc rand, and any number."),
          FL_ALIGN_LEFT);
    Fl_Box* functions = label(10, 46, 500, 18, _("Functions: "), FL_ALIGN_LEFT);
    // The list starts where the translated word ends: a width of 70 puts it at x = 80.
    label(10 + textWidth(*functions, functions->label()), 46, 500, 18,
          _("+ - * / < pow abs atan2 sin cos tan atan ln sign square sqrt."), FL_ALIGN_LEFT);
    // The four text lines above are children 0 to 3, so this label is 4, the x input 5, the y
    // label 6, the y input 7 and the button 8.
    label(10, 67, 50, 28, _("x <- "), FL_ALIGN_RIGHT);
    formulaInput(67, systemFormulas.nextXText());
    label(10, 98, 50, 28, _("y <- "), FL_ALIGN_RIGHT);
    formulaInput(98, systemFormulas.nextYText());
    Fl_Return_Button* set = new Fl_Return_Button(360, 135, 150, 28, _("Set formulas"));
    set->box(FL_PLASTIC_UP_BOX);
    set->callback(setFormulas, &main);
    group->end();
    window->end();
    window->callback(closeEditor);
    window->show();
    return window;
}

// Both formulas are parsed before either is installed: a pair with an error changes nothing.
void FormulasEditor::setFormulas(Fl_Widget* button, void* data) {
    Fl_Group* group = button->parent();
    // A widget added before the button would shift the indices, and the casts below would then
    // treat a label as an input.
    assert(group->child(buttonPosition) == button &&
           "b->contains( (Fl_Input*)b->parent()->child(buttonPosition) )");
    auto* nextX = static_cast<Fl_Input*>(group->child(nextXPosition));
    auto* nextY = static_cast<Fl_Input*>(group->child(nextYPosition));
    try {
        Formula::checkWhole(nextX->value(), systemVariables);
        Formula::checkWhole(nextY->value(), systemVariables);
        systemFormulas = FormulaMap(nextX->value(), nextY->value(), systemVariables);
    } catch (const FormulaError& error) {
        Alert::show(_("Error occured during parsing:\n%s"), error.what());
    }
    Torva& window = *static_cast<Torva*>(data);
    // Also reached after an error; the calculation then restarts with the old formulas.
    window.restartRequested = true;
    RunRules::resume(window);
}
