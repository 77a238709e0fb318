#pragma once

#include "Framing.h"
#include "IterationSettings.h"
#include "Random.h"
#include "SystemType.h"

class Image;
class Projection;
class Skeleton;

// The current point of the chaos game and the loop that plots it into an image, shared by the
// interactive engine and the headless renderer. The loop reads its settings from a snapshot
// (IterationSettings) and keeps the random stream in a local for the length of a call: the
// overloads without a snapshot or a stream use the program-wide settings and the thread's
// stream. It is written once as a template over the image class and the system type, so that
// the per-point operations are direct calls the compiler can inline; a plain Image falls back
// to its virtual operations.
class PointIterator {
public:
    float pointX = 0;
    float pointY = 0;
    float pointColor = 0;

    static constexpr int restartInterval = 1000;
    static constexpr int restartWarmUp = 30;

    // Plots count points of skel into target through projection, moving the current point.
    void iterate(const Skeleton& skel, Projection& projection, Image& target, int count,
                 const IterationSettings& settings, RandomStream& random);
    void iterate(const Skeleton& skel, Projection& projection, Image& target, int count,
                 const IterationSettings& settings);
    void warmUp(const Skeleton& skel, int count, const MapSystem& system, RandomStream& random);
    void warmUp(const Skeleton& skel, int count);
    // Frames the attractor from the current point, which ends at the last framing point.
    Framing frame(const Skeleton& skel, int points, const MapSystem& system,
                  RandomStream& random);
    Framing frame(const Skeleton& skel, int points);
    // A start point drawn uniformly in [-1, 1) x [-1, 1), x first.
    void randomStart(RandomStream& random);

    // The loop with a sink of the caller's (see PlotLoop.h; defined in PointIteratorLoop.h).
    template <class Sink>
    void iterateWith(const Skeleton& skel, Projection& projection, Sink& sink, int count,
                     const IterationSettings& settings, RandomStream& random);
};
