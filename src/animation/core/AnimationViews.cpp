/*
 * Prepares everything an animation needs before its first frame: the skeleton of each step, one
 * framing merged over a range of them, and a projection per step. A caller builds the steps first,
 * frames a range of them, then passes the same steps and range on to get the projections.
 * Projection i belongs to step first + i, so a range that starts at 1 shifts the two indices by
 * one.
 */
#include "AnimationViews.h"

#include "AnimationSteps.h"
#include "PointCount.h"
#include "PointIterator.h"
#include "Projection.h"
#include "Skeleton.h"

std::vector<Skeleton> AnimationViews::rotationSteps(const Skeleton& skeleton, int n) {
    const float delta = AnimationSteps::rotationAngle(n);
    std::vector<Skeleton> steps;
    steps.reserve(2 * n + 1);
    steps.push_back(skeleton);
    for (int k = 1; k <= 2 * n; ++k) {
        // Each step turns the previous one once more instead of turning the original by k times
        // delta, so rounding matches a loop that turns one copy repeatedly.
        steps.push_back(steps.back());
        steps.back().rotateSelected(delta);
    }
    return steps;
}

std::vector<Skeleton> AnimationViews::transitionSteps(const Skeleton& memory1,
                                                      const Skeleton& memory2, int n) {
    std::vector<Skeleton> steps;
    steps.reserve(n + 1);
    // Step j + n lands at index j + n: with n = 4, j = -4 fills index 0 and j = 0 fills index 4.
    for (int j = -n; j <= 0; ++j) {
        steps.emplace_back(memory1.nb);
        steps.back().interpolate(memory1, memory2,
                                 static_cast<float>(AnimationSteps::transitionWeight(j, n)));
    }
    return steps;
}

int AnimationViews::framingPoints(int pointsForFraming, float animationFraming) {
    return pointCount::scaled(pointsForFraming, animationFraming);
}

Framing AnimationViews::framing(PointIterator& points, std::vector<Skeleton>& steps, int first,
                                int last, int framingPoints) {
    Framing whole;
    // Both ends count, so steps must hold at least last + 1 skeletons.
    for (int k = first; k <= last; ++k)
        whole.merge(points.frame(steps[k], framingPoints));
    whole.build();
    return whole;
}

std::vector<Projection> AnimationViews::projections(const Framing& framing, int width, int height,
                                                    const std::vector<Skeleton>& steps, int first,
                                                    int last, int imageCount) {
    std::vector<Projection> views;
    views.reserve(last - first + 1);
    for (int k = first; k <= last; ++k)
        views.emplace_back(framing, width, height, steps[k], imageCount);
    return views;
}
