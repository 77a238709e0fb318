#pragma once

#include "EngineHost.h"
#include "FrameWorkers.h"
#include "PointIterator.h"
#include "Skeleton.h"

#include <vector>

class Image;
class Projection;

// What the window calculates and shows: the current and stored skeletons, the rendering
// settings, the main density image and the calculation loops. The loops run in the GUI thread
// and hand control to the toolkit between batches of points through the host; commands steer
// them through mode (and the main window's restart flag).
class Engine {
public:
    // Run modes.
    static constexpr int editing = 0;
    static constexpr int enlarged = 1;
    static constexpr int animation = 2;
    static constexpr int demo = 3;
    static constexpr int calibration = 4;
    static constexpr int renderingPgm = 5; // 5 + format code, up to 8 (PNG)
    static constexpr int renderingPng = 8;
    static constexpr int renderingMng = 9;

    // The window the loops draw into and take their events and clock from.
    EngineHost& host;
    int mode = editing;
    Skeleton skeleton{"dragon"};
    Skeleton memory1{"dragon"};
    Skeleton memory2{"triangle"};
    int framesPerCycle = 50;
    int pointsForFraming = 100000;
    float animationFraming = 0.1f;
    int pointsPerFrame = 20000;
    int intervalFrame = 40;
    bool clockNumber = true;
    bool trueDensity = true;
    bool colorMode = false;
    int imageSavedWidth = 800, imageSavedHeight = 600;
    int animationSavedWidth = 160, animationSavedHeight = 120;
    std::vector<Image*> images;
    Image* image = nullptr;
    // Counts the replacements of image (a new image may take the address of the old one).
    int imageReplacements = 0;
    // The current point of the chaos game (pointX, pointY, pointColor), kept between calls.
    PointIterator points;
    // The snapshot of the program-wide settings the loops plot with (see currentSettings).
    IterationSettings settings = IterationSettings::current();
    int minimalBuiltPoints = 1000;
    // Threads that calculate the frames of the enlarged view and of still renderings in time
    // mode (FrameWorkers); 1 keeps them on the event loop's thread.
    int frameWorkers = FrameWorkers::cores();
    // How the frames since the last calculate() began used their time: the points plotted and
    // the wall-clock seconds spent drawing, out of those since the start.
    long long framePoints = 0;
    double drawingSeconds = 0;
    double calculationStart = 0;

    // The main image takes the window's size, width x height.
    Engine(EngineHost& host, int width, int height);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // −1, −1 for the view means the image's own size; −1 for the offset means centred.
    Image* newDensityImage(int width, int height, int viewWidth, int viewHeight, int viewOffset);
    void setImage(int width, int height, int viewWidth, int viewHeight, int viewOffset);
    // A new main image for a changed colour mode or density model: during a still rendering at
    // the rendering's size with the same view, so that the calculation goes on at that size;
    // otherwise at the window's size.
    void rebuildImage();

    // The settings snapshot, taken again when a program-wide setting changed since the last.
    const IterationSettings& currentSettings();
    void iterate(const Skeleton& skel, Projection& projection, Image& target, int count);
    // One displayed frame limited by intervalFrame; returns the points iterated.
    int calculateFrameByClock(Skeleton& skel, Projection& projection, Image& target,
                              unsigned long& clockStart);
    void calculateFrameByCount(Skeleton& skel, Projection& projection, Image& target, int count);
    // One displayed frame of intervalFrame wall-clock milliseconds calculated by frameWorkers
    // threads into target (FrameWorkers::suitable must hold), then drawn; returns the points.
    std::int64_t calculateFrameOnWorkers(const Skeleton& skel, const Projection& projection,
                                         Image& target);
    // The full-size calculation of the enlarged view (mode 1) and of still renderings (5 to 8).
    void calculate();
    // The calculation of the current mode afresh, on the current skeleton and settings. Called
    // from the events of a running calculate() (Random in the enlarged view), that one starts
    // again once the events are handled: the calculations do not nest, so a long session of
    // commands keeps one set of frame workers and one level of the stack.
    void recalculate();

    bool isRenderingStill() const { return mode >= renderingPgm && mode <= renderingPng; }

    // The window's size, from the host.
    int w() const { return host.drawingWidth(); }
    int h() const { return host.drawingHeight(); }
    // Processor time in milliseconds, the clock of every interval of the loops.
    unsigned long milliseconds() const { return host.processorMilliseconds(); }
    // Wall-clock seconds on the monotonic clock.
    static double seconds();
    // Lets the toolkit handle its pending events, if it has any.
    void processPendingEvents();

protected:
    void showImage(Image& target);

private:
    // The calculate() calls under way, and whether the outermost is to start again.
    int calculations = 0;
    bool calculationRestart = false;

    static int viewOrigin(int window, int pixel, int big);
    // Frames of calculate() on the frame workers, each lasting intervalFrame of wall-clock
    // time; returns when the mode ends or the image, the time mode, the settings or the
    // skeleton changed, so that calculate goes on as they now say.
    void calculateFramesInParallel(const Projection& projection);
};
