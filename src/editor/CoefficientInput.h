#pragma once

#include <FL/Fl_Input.H>

#include <string>

class Torva;

// A field of the Edit Coefficients window. While its text is the value shown (nothing typed
// yet), Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes the last step of the skeleton, as over
// the schema; once something is typed they act on the text, as in any field.
class CoefficientInput : public Fl_Input {
public:
    CoefficientInput(int x, int y, int w, int h, const char* label, Torva& main);

    int handle(int event) override;
    // The text the window showed last.
    void shown(const std::string& text);

private:
    bool untouched() const;

    Torva& main;
    std::string shownText;
};
