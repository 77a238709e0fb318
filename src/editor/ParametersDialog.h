#pragma once

class Fl_Button;
class Fl_Choice;
class Fl_Int_Input;
class Fl_Round_Button;
class Fl_Value_Slider;
class Fl_Widget;
class Fl_Window;
class Torva;

// The non-modal "Parameters" window of File > Edit Paramaters. Every widget changes its setting
// at once; the window is built on first use and then only shown again, so its widgets keep what
// they showed.
class ParametersDialog {
public:
    static void show(Torva& window);
    // The window, built (for the given main window) on the first call; not shown.
    static Fl_Window* create(Torva& window);

private:
    explicit ParametersDialog(Torva& main);
    void build();
    void buildSizes();
    void buildTiming();
    void buildDensity();
    void buildFraming();
    void buildBudget();
    void buildOutput();

    static void closeEdge(Fl_Widget* w, void*);
    static void previewSize(Fl_Widget* w, void*);
    static void rotationShift(Fl_Widget* w, void*);
    static void imageWidth(Fl_Widget* w, void*);
    static void imageHeight(Fl_Widget* w, void*);
    static void animationWidth(Fl_Widget* w, void*);
    static void animationHeight(Fl_Widget* w, void*);
    static void framesPerCycle(Fl_Widget* w, void*);
    static void motionDetection(Fl_Widget* w, void*);
    static void density(Fl_Widget* w, void*);
    static void probaFraction(Fl_Widget* w, void*);
    static void pointsForFraming(Fl_Widget* w, void*);
    static void animationFraming(Fl_Widget* w, void*);
    static void frameBudget(Fl_Widget* w, void*);
    static void intervalFrame(Fl_Widget* w, void*);
    static void pointsPerFrame(Fl_Widget* w, void*);
    static void calibrate(Fl_Widget* w, void*);
    static void background(Fl_Widget* w, void*);
    static void transparency(Fl_Widget* w, void*);

    void showDensityModel();
    void showFrameBudget();

    static ParametersDialog* dialog;

    Torva& main;
    Fl_Window* frame = nullptr;
    Fl_Widget* pseudoLabel = nullptr;
    Fl_Value_Slider* pseudoSlider = nullptr;
    Fl_Round_Button* byInterval = nullptr;
    Fl_Value_Slider* intervalSlider = nullptr;
    Fl_Int_Input* pointsInput = nullptr;
    Fl_Button* calibrateButton = nullptr;
};
