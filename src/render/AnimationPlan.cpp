/*
 * Works out an animation as parallel per-frame lists of views, point counts and indices into the
 * skeletons. The constructor seeds the random source and then runs the one plan method of its
 * kind, which fills the skeletons, framing, views, points and description. After that nothing
 * changes: the accessors turn a file frame into a rendered frame, and a rendered frame into its
 * skeleton.
 */
#include "AnimationPlan.h"

#include "AnimationDescription.h"
#include "AnimationViews.h"
#include "Random.h"
#include "ZoomBudget.h"
#include "ZoomProjection.h"

#include <cmath>

namespace {
int framingPointsOf(const AnimationPlan::Settings& settings) {
    return AnimationViews::framingPoints(settings.pointsForFraming, settings.animationFraming);
}
} // namespace

AnimationPlan::AnimationPlan(const Settings& settings, const Skeleton& skeleton,
                             const Skeleton& other)
    : kind(settings.kind) {
    Random::seed(settings.seed);
    if (kind == Kind::zoom)
        planZoom(settings, skeleton);
    else if (kind == Kind::rotation)
        planRotation(settings, skeleton);
    else
        planTransition(settings, skeleton, other);
}

// One skeleton for every frame; each frame looks through its zoom frame, and the deeper frames
// get more points, as the window's MNG rendering gives them.
void AnimationPlan::planZoom(const Settings& settings, const Skeleton& skeleton) {
    const int n = settings.frames;
    steps.push_back(skeleton);
    framing = origin.frame(steps[0], settings.pointsForFraming);
    const Projection base(framing, settings.width, settings.height, steps[0], n);
    const Function selected = skeleton.selected();
    const ZoomBudget budget(skeleton);
    for (int l = 0; l < n; ++l) {
        const Function zoomFrame = ZoomProjection::zoomFrame(selected, l, n);
        views.push_back(base);
        ZoomProjection::lookThrough(views.back(), skeleton.functions[0], zoomFrame);
        points.push_back(budget.points(zoomFrame.area(), settings.pointsPerFrame));
        // Every zoom frame refers to the single skeleton in steps; only its view and its points
        // differ.
        stepOfFrame.push_back(0);
    }
    text = AnimationDescription::zoom(skeleton);
}

void AnimationPlan::planRotation(const Settings& settings, const Skeleton& skeleton) {
    const int n = settings.frames;
    steps = AnimationViews::rotationSteps(skeleton, n);
    framing = AnimationViews::framing(origin, steps, 1, 2 * n, framingPointsOf(settings));
    views = AnimationViews::projections(framing, settings.width, settings.height, steps, 1, 2 * n,
                                        n);
    for (int f = 0; f < 2 * n; ++f) {
        stepOfFrame.push_back(f);
        points.push_back(settings.pointsPerFrame);
    }
    text = AnimationDescription::rotation(skeleton);
}

void AnimationPlan::planTransition(const Settings& settings, const Skeleton& first,
                                   const Skeleton& second) {
    const int n = settings.frames;
    steps = AnimationViews::transitionSteps(first, second, n);
    framing = AnimationViews::framing(origin, steps, 0, n, framingPointsOf(settings));
    views = AnimationViews::projections(framing, settings.width, settings.height, steps, 0, n, n);
    // Runs to n inclusive, so that both end skeletons get a frame: 50 frames per cycle give 51
    // rendered ones.
    for (int f = 0; f <= n; ++f) {
        stepOfFrame.push_back(f);
        points.push_back(settings.pointsPerFrame);
    }
    text = AnimationDescription::transition(first, second);
}

int AnimationPlan::fileFrames() const {
    // The way back shows every rendered frame again, so 51 rendered frames make 102 in the file.
    return kind == Kind::transition ? 2 * renderedFrames() : renderedFrames();
}

int AnimationPlan::renderedFrameOf(int fileFrame) const {
    const int n = renderedFrames();
    // Mirrors the second half. With n = 51, file frames 50 and 51 both give 50, and file frame 101
    // gives 0. For the other kinds the file has n frames, so the number comes back unchanged.
    return fileFrame < n ? fileFrame : 2 * n - 1 - fileFrame;
}

const Skeleton& AnimationPlan::skeletonOf(int frame) const {
    return steps[stepOfFrame[frame]];
}

std::int64_t AnimationPlan::totalPoints() const {
    // Summed in 64 bits, since 5000 frames of 1000000 points already exceed a 32-bit int.
    std::int64_t sum = 0;
    for (std::int64_t p : points)
        sum += p;
    return sum;
}

bool AnimationPlan::framingFailed() const {
    // The isfinite tests also catch NaN, which would slip through the comparison with 0. The test
    // for empty views must come before views[0] is read.
    return framing.hasInfinity() || !std::isfinite(framing.width) ||
           !std::isfinite(framing.height) || framing.width < 0 || views.empty() ||
           !std::isfinite(views[0].scale);
}
