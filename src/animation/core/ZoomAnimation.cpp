/*
 * Flies into the selected map by giving a single projection a new combined frame before each of
 * the n images is plotted. Interactive runs plot by time or by a fixed count, while an MNG run
 * takes a count from ZoomBudget that depends on the area of the zoom frame. Cycles go on plotting
 * into the same images.
 */
#include "ZoomAnimation.h"

#include "AnimationFrames.h"
#include "Engine.h"
#include "Image.h"
#include "Projection.h"
#include "ZoomBudget.h"
#include "ZoomProjection.h"

#include <algorithm>
#include <climits>

void ZoomAnimation::run(Engine& engine) {
    Skeleton& current = engine.skeleton;
    // Moves the general frame's selection to map 1 in the engine's own skeleton: with nb = 3, 5 %
    // 4 = 1. An empty skeleton gives 2 % 1 = 0 and stays at slot 0.
    if (current.selectedFunction == 0)
        current.selectedFunction = (current.nb + 2) % (current.nb + 1);
    Skeleton skeleton = current;
    const Function selected = skeleton.selected();
    // Kept apart because lookThrough overwrites the projection's general frame; composing from
    // that one would pile up the zooms.
    const Function generalFrame = skeleton.functions[0];
    const int n = engine.framesPerCycle;
    Framing framing = engine.points.frame(skeleton, engine.pointsForFraming);
    Projection projection(framing, AnimationFrames::width(engine), AnimationFrames::height(engine),
                          skeleton, n);
    AnimationFrames::replace(engine, n);
    unsigned long clockStart = engine.milliseconds();
    // Needs the selection settled above, since it reads the area of the selected function.
    const ZoomBudget budget(skeleton);
    for (int cycle = 1; cycle <= 3;) {
        for (int l = 0; l < n; ++l) {
            // The last frame stands at (n - 1) / n of the way, just short of the map itself.
            const Function zoomFrame = ZoomProjection::zoomFrame(selected, l, n);
            ZoomProjection::lookThrough(projection, generalFrame, zoomFrame);
            long long points = engine.pointsPerFrame;
            if (engine.mode == Engine::renderingMng)
                points = budget.points(zoomFrame.area(), engine.pointsPerFrame);
            Image& frame = *engine.images[l];
            plotFrame(engine, skeleton, projection, frame, points, clockStart);
            AnimationFrames::show(engine, frame);
            if (!AnimationFrames::goesOn(engine, n))
                return;
        }
        if (engine.mode == Engine::demo)
            ++cycle;
        else if (engine.mode == Engine::renderingMng)
            return;
    }
}

// Timed frames plot batches of minimalBuiltPoints until the frame interval has passed; counted
// frames plot budget - 1 points. The point goes on from frame to frame without a warm-up.
void ZoomAnimation::plotFrame(Engine& engine, Skeleton& skeleton, Projection& projection,
                              Image& frame, long long budget, unsigned long& clockStart) {
    if (engine.clockNumber) {
        // At least one batch is plotted, even if the interval has already passed.
        do
            engine.iterate(skeleton, projection, frame, engine.minimalBuiltPoints);
        while (engine.milliseconds() - clockStart <
               static_cast<unsigned long>(engine.intervalFrame));
        clockStart = engine.milliseconds();
        return;
    }
    // A budget of 0 or 1 plots nothing. Large counts are split to fit an int: a budget of
    // 5000000000 runs as twice 2147483647 and then 705032705.
    for (long long left = budget - 1; left > 0;) {
        const int run = static_cast<int>(std::min<long long>(left, INT_MAX));
        engine.iterate(skeleton, projection, frame, run);
        left -= run;
    }
}
