/*
 * Keeps one window of six inputs in step with the selected map, in both directions. open builds
 * the window on first use and calls follow, which writes changed coefficients into the fields;
 * apply carries a typed one back to the skeleton. Both compare with the text shown last, kept for
 * each field in the file-wide fields, to tell typing from changes made elsewhere.
 */
#include "CoefficientsWindow.h"

#include "CoefficientInput.h"
#include "CoefficientText.h"
#include "Torva.h"
#include "Translate.h"
#include "commands/RunRules.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/fl_ask.H>

#include <cstdint>
#include <cstdio>
#include <string>

namespace CoefficientsWindow {

namespace {

constexpr int count = 6;
const char* const names[count] = {"x1", "y1", "x2", "y2", "xc", "yc"};

struct Fields {
    Fl_Double_Window* window = nullptr;
    Fl_Box* heading = nullptr;
    CoefficientInput* inputs[count] = {};
    std::string shown[count];
    std::string headingText;
    Torva* main = nullptr;
};

Fields fields;

// The order of the slots must match names, since one index picks both the label and the
// coefficient.
float* coefficient(Function& f, int i) {
    float* slots[count] = {&f.x1, &f.y1, &f.x2, &f.y2, &f.xc, &f.yc};
    return slots[i];
}

// The text is kept twice: fields.shown serves apply and follow, the input's own copy decides who
// gets the undo keys.
void show(int i, float value) {
    fields.shown[i] = CoefficientText::of(value);
    fields.inputs[i]->value(fields.shown[i].c_str());
    fields.inputs[i]->shown(fields.shown[i]);
}

void apply(Fl_Widget*, void* data) {
    const int i = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    Torva& main = *fields.main;
    Skeleton& skeleton = main.skeleton;
    Function& f = skeleton.functions[skeleton.selectedFunction];
    std::string typed = fields.inputs[i]->value();
    float value;
    // Enter calls back on an unchanged text too; nothing is then written or resumed.
    if (typed == fields.shown[i])
        return;
    if (!CoefficientText::read(typed, value)) {
        fl_beep();
        show(i, *coefficient(f, i));
        return;
    }
    *coefficient(f, i) = value;
    f.refreshVariables();
    skeleton.computeProbabilities();
    // Replaces the typed text by the shortest form, so "0.50" becomes "0.5" and the field counts
    // as untouched again.
    show(i, value);
    RunRules::resume(main);
}

std::string headingOf(const Skeleton& skeleton) {
    if (skeleton.selectedFunction == 0)
        return _("General frame");
    char text[64];
    std::snprintf(text, sizeof text, _("Map %d of %d"), skeleton.selectedFunction, skeleton.nb);
    return text;
}

void build(Torva& main) {
    fields.main = &main;
    fields.window = new Fl_Double_Window(230, 130, _("Edit Coefficients"));
    fields.heading = new Fl_Box(10, 5, 210, 22);
    fields.heading->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    for (int i = 0; i < count; ++i) {
        // Two columns and three rows: field 3 (y2) lands at x = 35 + 105 = 140, y = 32 + 32 = 64.
        int x = 35 + (i % 2) * 105, y = 32 + (i / 2) * 32;
        auto* input = new CoefficientInput(x, y, 80, 26, names[i], main);
        input->when(FL_WHEN_ENTER_KEY_ALWAYS | FL_WHEN_RELEASE);
        input->callback(apply, reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        fields.inputs[i] = input;
    }
    fields.window->end();
}

} // namespace

void open(Torva& main) {
    if (!fields.window)
        build(main);
    for (std::string& s : fields.shown)
        s.clear(); // no coefficient's text: every field is filled in afresh
    // Must come before follow, which returns at once for a window that is not shown.
    fields.window->show();
    follow(main);
}

void follow(Torva& main) {
    if (!fields.window || !fields.window->shown())
        return;
    Skeleton& skeleton = main.skeleton;
    std::string heading = headingOf(skeleton);
    if (heading != fields.headingText) {
        fields.headingText = heading;
        fields.heading->copy_label(heading.c_str());
    }
    Function& f = skeleton.functions[skeleton.selectedFunction];
    for (int i = 0; i < count; ++i) {
        CoefficientInput* input = fields.inputs[i];
        bool typing = Fl::focus() == input && fields.shown[i] != input->value();
        // Texts are compared, not floats: a coefficient that is not a number differs from itself
        // and would be rewritten at each call.
        if (!typing && CoefficientText::of(*coefficient(f, i)) != fields.shown[i])
            show(i, *coefficient(f, i));
    }
}

} // namespace CoefficientsWindow
