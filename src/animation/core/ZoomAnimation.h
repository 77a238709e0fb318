#pragma once

class Engine;
class Image;
class Projection;
class Skeleton;

// The zoom animation: the attractor seen through the inverse of a frame that travels from the
// identity to the selected map in framesPerCycle frames, which magnifies the selected part
// until it fills the view. Plays until stopped (mode 2), three cycles in the demo (mode 3) or
// one cycle for an MNG file (mode 9); the frames stay in the engine's list and sharpen with
// every cycle.
class ZoomAnimation {
public:
    // Runs with the engine's mode already set; returns when done or stopped. With the general
    // frame selected, the zoom flies into map 1.
    static void run(Engine& engine);

private:
    static void plotFrame(Engine& engine, Skeleton& skeleton, Projection& projection, Image& frame,
                          long long budget, unsigned long& clockStart);
};
