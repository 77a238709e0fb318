#pragma once

#include "Framing.h"

#include <vector>

class PointIterator;
class Projection;
class Skeleton;

// The steps of the rotation and transition animations and the views they are seen through,
// shared by the window's loops and the headless renderer so that both show the same frames.
// The steps are the skeletons in the order the animation reaches them: the rotation's turned
// copies (step k turned k times, k = 0 .. 2n) and the transition's blends from memory 1
// (step 0) to memory 2 (step n). One framing covers all the steps of an animation. The rotation's
// frame f iterates step f through the projection of step f + 1 (they differ only when the
// general frame turns); the transition's frame f iterates step f through its own projection.
class AnimationViews {
public:
    static std::vector<Skeleton> rotationSteps(const Skeleton& skeleton, int n);
    static std::vector<Skeleton> transitionSteps(const Skeleton& memory1, const Skeleton& memory2,
                                                 int n);
    // The points of one framing of a rotation or transition step: pointsForFraming x
    // animationFraming.
    static int framingPoints(int pointsForFraming, float animationFraming);
    // The framing of steps first .. last merged, taken with the current point of points.
    static Framing framing(PointIterator& points, std::vector<Skeleton>& steps, int first,
                           int last, int framingPoints);
    // The projection of every step first .. last into an image of width x height.
    static std::vector<Projection> projections(const Framing& framing, int width, int height,
                                               const std::vector<Skeleton>& steps, int first,
                                               int last, int imageCount);
};
