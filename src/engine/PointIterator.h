#pragma once

#include "Framing.h"
#include "SystemType.h"

class Image;
class Projection;
class Skeleton;

// The current point of the chaos game and the loop that plots it into an image, shared by the
// interactive engine and the headless renderer. The loop runs for every point, so it is written
// once as a template over the image class and the system type: iterate picks the instance once
// per call and the per-point calls (step, project, addPoint, addColor) are then direct calls the
// compiler can inline. A plain Image falls back to its virtual operations.
class PointIterator {
public:
    float pointX = 0;
    float pointY = 0;
    float pointColor = 0;

    static constexpr int restartInterval = 1000;
    static constexpr int restartWarmUp = 30;

    // Plots count points of skel into target through projection, moving the current point.
    void iterate(Skeleton& skel, Projection& projection, Image& target, int count);
    void warmUp(Skeleton& skel, int count);
    // Frames the attractor from the current point, which ends at the last framing point.
    Framing frame(Skeleton& skel, int points);
    // A start point drawn uniformly in [-1, 1) x [-1, 1), x first.
    void randomStart();

private:
    template <class Target> void iterateInto(Skeleton& skel, Projection& p, Target& t, int count);
    template <SystemType T, class Target>
    void plot(Skeleton& skel, Projection& p, Target& t, int count);
    template <SystemType T, class Target>
    void plotWithRestarts(Skeleton& skel, Projection& p, Target& t, int count);
    template <class Target> void plotJulia(Skeleton& skel, Projection& p, Target& t, int count);
};
