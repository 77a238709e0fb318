/*
 * Builds the parameters dialog once and applies each change at once, with no step to confirm or
 * cancel. The build methods create the rows from the current settings, and the static callbacks
 * get the dialog back through their data pointer. Typed numbers pass through ValidatedInput before
 * they replace a setting. The density model and the frame budget also decide which widgets are
 * active.
 */
#include "ParametersDialog.h"

#include "Alert.h"
#include "CalibrationDialog.h"
#include "ImageGray.h"
#include "ProbaTable.h"
#include "Torva.h"
#include "Translate.h"
#include "ValidatedInput.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <string>

// Null until the first create, which makes the dialog that later calls reuse.
ParametersDialog* ParametersDialog::dialog = nullptr;

namespace {
// The smallest schema size applied: a schema of no size has no pixel-to-skeleton scale.
constexpr float smallestCloseEdge = 0.01f;

Fl_Box* label(int x, int y, int w, int h, const char* text, Fl_Align align = FL_ALIGN_RIGHT) {
    Fl_Box* box = new Fl_Box(x, y, w, h, text);
    box->align(align | FL_ALIGN_INSIDE);
    return box;
}

// Setting a value from code does not run an FLTK callback, so building the dialog changes no
// setting.
Fl_Value_Slider* slider(int x, int y, int w, double low, double high, double step, double value,
                        Fl_Callback* callback, void* data) {
    Fl_Value_Slider* s = new Fl_Value_Slider(x, y, w, 28);
    s->type(FL_HOR_SLIDER);
    s->box(FL_PLASTIC_DOWN_BOX);
    s->range(low, high);
    s->step(step);
    s->value(value);
    s->callback(callback, data);
    return s;
}

// By default an FLTK input calls back when a changed field is left, not at each key, so a
// half-typed number is not checked.
Fl_Int_Input* intInput(int x, int y, int w, int value, Fl_Callback* callback, void* data) {
    Fl_Int_Input* input = new Fl_Int_Input(x, y, w, 28);
    input->box(FL_PLASTIC_DOWN_BOX);
    // The input copies the text, so the temporary string may go.
    input->value(std::to_string(value).c_str());
    input->callback(callback, data);
    return input;
}

Fl_Button* pushButton(int x, int y, int w, const char* text, Fl_Callback* callback, void* data) {
    Fl_Button* button = new Fl_Button(x, y, w, 28, text);
    button->box(FL_PLASTIC_UP_BOX);
    button->callback(callback, data);
    return button;
}

// The number in each item is both its place in the menu and the Transparency value the callback
// casts it to, so the order here must match the enum. N_ marks the texts for translation;
// buildOutput translates them.
Fl_Menu_Item transparencyItems[] = {
    {N_("none"), 0, nullptr, reinterpret_cast<void*>(0), 0, 0, 0, 0, 0},
    {N_("one color"), 0, nullptr, reinterpret_cast<void*>(1), 0, 0, 0, 0, 0},
    {N_("alpha"), 0, nullptr, reinterpret_cast<void*>(2), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};

// Valid just for callbacks registered with the dialog as data, as the build methods do.
ParametersDialog& self(void* data) {
    return *static_cast<ParametersDialog*>(data);
}

double valueOf(Fl_Widget* w) {
    // Holds for sliders and Fl_Value_Input, which derive from Fl_Valuator; an Fl_Int_Input does
    // not, and its callbacks read the text instead.
    return static_cast<Fl_Valuator*>(w)->value();
}

// A typed image side: applied when in range, else the alert and the setting stays.
void applySide(Fl_Widget* w, int& setting, const char* message) {
    if (!ValidatedInput::side(static_cast<Fl_Input*>(w)->value(), setting))
        Alert::show("%s", message);
}

void applyPositive(Fl_Widget* w, int& setting) {
    if (!ValidatedInput::positive(static_cast<Fl_Input*>(w)->value(), setting))
        Alert::show("%s", _("Value out of range."));
}

void setActive(Fl_Widget* w, bool active) {
    if (active)
        w->activate();
    else
        w->deactivate();
}
} // namespace

ParametersDialog::ParametersDialog(Torva& main) : main(main) {}

void ParametersDialog::show(Torva& window) {
    create(window)->show();
}

Fl_Window* ParametersDialog::create(Torva& window) {
    // A later call ignores its argument: the dialog stays bound to the window it was built for.
    if (!dialog) {
        dialog = new ParametersDialog(window);
        dialog->build();
    }
    return dialog->frame;
}

void ParametersDialog::build() {
    frame = new Fl_Window(360, 505, _("Parameters"));
    Fl_Group* group = new Fl_Group(0, 0, 360, 505);
    // The build methods name no parent: FLTK adds new widgets to the group begun last, so they
    // have to run before group->end().
    buildSizes();
    buildTiming();
    buildDensity();
    buildFraming();
    buildBudget();
    buildOutput();
    Fl_Box* stretch = new Fl_Box(0, 495, 100, 0);
    group->resizable(stretch);
    group->end();
    frame->end();
}

void ParametersDialog::buildSizes() {
    label(10, 10, 205, 28, _("Schema size:"));
    slider(220, 10, 130, 0, 1, 0.01, main.closeEdge, closeEdge, this);
    label(10, 41, 205, 28, _("Preview Size:"));
    slider(220, 41, 130, 0, 1, 0.01, main.previewSize, previewSize, this);
    label(10, 78, 205, 28, _("Rotation shift (rad):"));
    slider(220, 78, 130, 0.002, 0.2, 0.001, main.rotationShift, rotationShift, this);
    label(10, 115, 205, 28, _("Size of saved images:"));
    intInput(220, 115, 60, main.imageSavedWidth, imageWidth, this);
    label(280, 115, 10, 28, "x", FL_ALIGN_CENTER);
    intInput(290, 115, 60, main.imageSavedHeight, imageHeight, this);
    label(10, 146, 205, 28, _("Size of animations:"));
    intInput(220, 146, 60, main.animationSavedWidth, animationWidth, this);
    label(280, 146, 10, 28, "x", FL_ALIGN_CENTER);
    intInput(290, 146, 60, main.animationSavedHeight, animationHeight, this);
}

void ParametersDialog::buildTiming() {
    label(10, 183, 205, 28, _("Frames per cycle (>1):"));
    Fl_Value_Input* frames = new Fl_Value_Input(220, 183, 130, 28);
    frames->box(FL_PLASTIC_DOWN_BOX);
    // FLTK does not hold typed numbers to this range, so framesPerCycle checks the value again.
    frames->range(10, 100);
    frames->step(1);
    frames->value(main.framesPerCycle);
    frames->callback(framesPerCycle, this);
    label(10, 220, 205, 28, _("Motion detection (ms):"));
    slider(220, 220, 130, 1, 200, 1, main.intervalMotionDetection, motionDetection, this);
}

void ParametersDialog::buildDensity() {
    Fl_Button* model = pushButton(10, 257, 70, _("Density"), density, this);
    model->type(FL_TOGGLE_BUTTON);
    model->value(main.trueDensity);
    pseudoLabel = label(10, 257, 235, 28, _("or pseudo-density:"));
    pseudoSlider =
        slider(250, 257, 100, 0, 1, 0.01, probaTable.probaFraction(), probaFraction, this);
    // Comes last because it needs both pseudo-density widgets, whose pointers are set just above.
    showDensityModel();
}

void ParametersDialog::buildFraming() {
    label(10, 294, 130, 28, _("Points for framing:"), FL_ALIGN_LEFT);
    intInput(10, 322, 80, main.pointsForFraming, pointsForFraming, this);
    label(90, 322, 20, 28, " (x ", FL_ALIGN_CENTER);
    slider(110, 322, 100, 0, 1, 0.01, main.animationFraming, animationFraming, this);
    label(210, 322, 110, 28, _(" for animation)"), FL_ALIGN_LEFT);
}

void ParametersDialog::buildBudget() {
    label(10, 362, 340, 28, _("Number of iterations limited by:"), FL_ALIGN_LEFT);
    byInterval = new Fl_Round_Button(10, 390, 130, 28, _("Interval per frame (ms)"));
    byInterval->labelsize(12);
    // Radio buttons of one group switch each other off. The two below share the dialog's single
    // group with no other radio button, so they form one choice.
    byInterval->type(FL_RADIO_BUTTON);
    byInterval->box(FL_NO_BOX);
    byInterval->callback(frameBudget, this);
    intervalSlider = slider(220, 390, 130, 1, 200, 1, main.intervalFrame, intervalFrame, this);
    // Needs no member: the state of byInterval tells which of the two is on.
    Fl_Round_Button* byCount = new Fl_Round_Button(10, 421, 127, 28, _("Points per frame"));
    // The label ends before the input next to it; both choices read alike.
    byCount->labelsize(12);
    byCount->type(FL_RADIO_BUTTON);
    byCount->box(FL_NO_BOX);
    byCount->callback(frameBudget, this);
    (main.clockNumber ? byInterval : byCount)->value(1);
    // Kept as a member because calibrate rewrites its text and showFrameBudget turns it on and
    // off.
    pointsInput = intInput(142, 421, 80, main.pointsPerFrame, pointsPerFrame, this);
    calibrateButton = pushButton(224, 421, 126, _("Calibrate"), calibrate, this);
    // Touches the slider, the input and the button, so all three must exist by now.
    showFrameBudget();
}

void ParametersDialog::buildOutput() {
    Fl_Button* white = pushButton(10, 464, 90, _("Black/White"), background, this);
    white->type(FL_TOGGLE_BUTTON);
    // The button is down while the background is white.
    white->value(!ImageGray::blackBackground);
    // The items are file-wide and translated in place; the flag keeps a second pass from looking
    // up texts already translated.
    static bool translated = false;
    if (!translated) {
        // The closing item has a null text, which marks the end of the menu and has to stay null.
        for (Fl_Menu_Item& item : transparencyItems)
            if (item.text)
                item.text = _(item.text);
        translated = true;
    }
    Fl_Choice* choice = new Fl_Choice(225, 464, 95, 28, _("Transparency:"));
    // The choice uses the array itself, not a copy, so the items must live as long as the dialog.
    choice->menu(transparencyItems);
    choice->value(static_cast<int>(ImageGray::transparency));
    choice->callback(transparency, this);
}

// The pseudo-density fraction can be set just while the true density is off.
void ParametersDialog::showDensityModel() {
    setActive(pseudoLabel, !main.trueDensity);
    setActive(pseudoSlider, !main.trueDensity);
}

// clockNumber on means a frame is limited by time: the interval slider is active, the point count
// and its calibration are grey. Off reverses this.
void ParametersDialog::showFrameBudget() {
    setActive(intervalSlider, main.clockNumber);
    setActive(pointsInput, !main.clockNumber);
    setActive(calibrateButton, !main.clockNumber);
}

void ParametersDialog::closeEdge(Fl_Widget* w, void* data) {
    // The slider goes down to 0, for which 0.01 is applied.
    self(data).main.setCloseEdge(std::max(static_cast<float>(valueOf(w)), smallestCloseEdge));
}

void ParametersDialog::previewSize(Fl_Widget* w, void* data) {
    self(data).main.setPreviewSize(static_cast<float>(valueOf(w)));
}

void ParametersDialog::rotationShift(Fl_Widget* w, void* data) {
    self(data).main.rotationShift = static_cast<float>(valueOf(w));
}

void ParametersDialog::imageWidth(Fl_Widget* w, void* data) {
    applySide(w, self(data).main.imageSavedWidth, _("Width out of range."));
}

void ParametersDialog::imageHeight(Fl_Widget* w, void* data) {
    applySide(w, self(data).main.imageSavedHeight, _("Height out of range."));
}

void ParametersDialog::animationWidth(Fl_Widget* w, void* data) {
    applySide(w, self(data).main.animationSavedWidth, _("Width out of range."));
}

void ParametersDialog::animationHeight(Fl_Widget* w, void* data) {
    applySide(w, self(data).main.animationSavedHeight, _("Height out of range."));
}

// Below two frames there is no cycle: the value is ignored. Too many frames would not fit in
// memory: refused. A new count ends what runs.
void ParametersDialog::framesPerCycle(Fl_Widget* w, void* data) {
    Torva& main = self(data).main;
    // The setting is handed over for frameCount to change; nothing below assigns it.
    switch (ValidatedInput::frameCount(valueOf(w), main.framesPerCycle)) {
    case ValidatedInput::Frames::ignored:
        return;
    case ValidatedInput::Frames::outOfRange:
        Alert::show("%s", _("Value out of range."));
        return;
    case ValidatedInput::Frames::accepted:
        // Both are needed: the mode leaves a running animation or rendering, and the request makes
        // the calculation begin again.
        main.mode = Engine::editing;
        main.restartRequested = true;
    }
}

void ParametersDialog::motionDetection(Fl_Widget* w, void* data) {
    self(data).main.intervalMotionDetection = static_cast<int>(valueOf(w));
}

// Both density images are rebuilt with the new model; a still rendering goes on at its size.
void ParametersDialog::density(Fl_Widget* w, void* data) {
    ParametersDialog& d = self(data);
    Torva& main = d.main;
    // The setting is flipped, not read from the button, and then written to the button so that the
    // two agree.
    main.trueDensity = !main.trueDensity;
    static_cast<Fl_Button*>(w)->value(main.trueDensity);
    d.showDensityModel();
    main.rebuildImage();
    // The size stays the same; the call is made for the preview image, which has to follow the new
    // model.
    main.setPreviewSize(main.previewSize);
}

void ParametersDialog::probaFraction(Fl_Widget* w, void*) {
    // The fraction belongs to the global probaTable, not to the window, so the data pointer is not
    // used.
    probaTable.setProbaFraction(static_cast<float>(valueOf(w)));
}

void ParametersDialog::pointsForFraming(Fl_Widget* w, void* data) {
    if (!ValidatedInput::framingPoints(static_cast<Fl_Input*>(w)->value(),
                                       self(data).main.pointsForFraming))
        Alert::show("%s", _("Value out of range."));
}

void ParametersDialog::animationFraming(Fl_Widget* w, void* data) {
    self(data).main.animationFraming = static_cast<float>(valueOf(w));
}

void ParametersDialog::frameBudget(Fl_Widget*, void* data) {
    ParametersDialog& d = self(data);
    // Both radio buttons call this. FLTK has switched the pair by then, so reading one of them is
    // enough.
    d.main.clockNumber = d.byInterval->value() != 0;
    d.showFrameBudget();
}

void ParametersDialog::intervalFrame(Fl_Widget* w, void* data) {
    // The slider runs from 1 to 200 in whole steps, so the cast drops nothing and the interval
    // does not reach 0.
    self(data).main.intervalFrame = static_cast<int>(valueOf(w));
}

void ParametersDialog::pointsPerFrame(Fl_Widget* w, void* data) {
    applyPositive(w, self(data).main.pointsPerFrame);
}

void ParametersDialog::calibrate(Fl_Widget*, void* data) {
    ParametersDialog& d = self(data);
    // The field holds a copy of pointsPerFrame as text and has to be rewritten after a
    // measurement; after a cancel it stays as typed.
    if (CalibrationDialog::run(d.main))
        d.pointsInput->value(std::to_string(d.main.pointsPerFrame).c_str());
}

void ParametersDialog::background(Fl_Widget* w, void* data) {
    // The state before the click: when it is true the background turns white, and the button is
    // shown down, as in buildOutput.
    bool black = ImageGray::blackBackground;
    static_cast<Fl_Button*>(w)->value(black);
    ImageGray::setBlackBackground(!black);
    self(data).main.restartRequested = true;
}

void ParametersDialog::transparency(Fl_Widget* w, void*) {
    const Fl_Menu_Item* item = static_cast<Fl_Choice*>(w)->mvalue();
    // mvalue is null while no item has been picked. The item's argument is the number stored in
    // transparencyItems, so "alpha" gives 2.
    if (item)
        ImageGray::transparency = static_cast<Transparency>(item->argument());
}
