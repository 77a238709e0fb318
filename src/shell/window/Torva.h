#pragma once

#include "Engine.h"
#include "FastSave.h"
#include "Function.h"
#include "SchemaView.h"

#include <FL/Fl_Double_Window.H>

#include <string>
#include <vector>

struct Parameters;
class Fl_Menu_Bar;
class WindowHandler;

// The main window: the schema of the current skeleton over the whole window, the live preview
// of its attractor at the top-left corner, the schema editor's event handler and the settings
// of the interface. It is the host of its engine's loops. Its first drawing enters the
// program's endless main loop.
class Torva : public Fl_Double_Window, private EngineHost, public Engine {
public:
    // The engine's mode and image, not the toolkit's window mode and label image; the size is
    // the toolkit's.
    using Engine::image;
    using Engine::mode;
    using Fl_Double_Window::h;
    using Fl_Double_Window::w;

    bool showDimension = false;
    bool showCoordinates = false;
    float rotationShift = 0.05f;
    int intervalMotionDetection = 40;
    bool rotDil = false;
    Skeleton memory3{"dragon"};
    Skeleton memory4{"dragon"};
    bool restartRequested = true;
    float closeEdge = 0.6f;
    float previewSize = 0.4f;
    Function clipboard;
    SchemaView schemaView{0, 0, 1};
    Image* preview = nullptr;
    FastSave fastSave;
    // Pointer position in skeleton coordinates at the last left press or relative drag step.
    float dragAnchorX = 0, dragAnchorY = 0;
    // Receives the window's events; installed by the application.
    WindowHandler* handler = nullptr;

    Torva(int x, int y, int width, int height, const char* label = nullptr);
    ~Torva() override;

    void placeSchema(int width, int height);
    void setCloseEdge(float value);
    void setPreviewSize(float value);
    void setColorMode(bool on);
    void syncWithSkeleton();

    void resize(int x, int y, int width, int height) override;
    void draw() override;
    void flush() override;
    int handle(int event) override;
    void drawOverlay();

    void previewLoop();
    [[noreturn]] void mainLoop();

    std::string parametersText(int level) const;
    // Applies a parameter file's text; returns the keys whose values could not be used and were
    // replaced by defaults. systemUsed, when given, tells whether the system description was
    // applied: an unusable one leaves the system type and the formulas as they were.
    std::vector<std::string> loadParameters(const std::string& text, bool* systemUsed = nullptr);
    Parameters parameters() const;
    // The similarity dimension (linear systems) and the box-counting estimate of image.
    std::string dimensionText(Image& image) const;
    // The menu bar: the first child of the enclosing window, if there is one.
    Fl_Menu_Bar* menuBar() const;

private:
    int drawingWidth() const override;
    int drawingHeight() const override;
    unsigned long processorMilliseconds() const override;
    void drawImage(Image& image) override;
    bool eventsPending() override;
    void handleEvents() override;

    void replacePreview(int width, int height);
    void showSurroundings();
    void drawReferenceFigure();
    void redrawDimension();
    // Milliseconds between two estimates of the dimension while the preview grows.
    static constexpr unsigned long dimensionInterval = 500;
    void applyParameters(const Parameters& p);
};
