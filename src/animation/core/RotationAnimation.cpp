/*
 * Plays one full turn of the selected function over 2n stored frames. All steps are computed first
 * to get a common framing and one projection each; the playing loop then turns its own copy again,
 * frame by frame. The engine's skeleton is only read here, and each cycle adds points to the same
 * frames.
 */
#include "RotationAnimation.h"

#include "AnimationFrames.h"
#include "AnimationSteps.h"
#include "AnimationViews.h"
#include "Engine.h"
#include "Projection.h"

#include <vector>

Framing RotationAnimation::framing(Engine& engine, int points) {
    const int n = engine.framesPerCycle;
    std::vector<Skeleton> steps = AnimationViews::rotationSteps(engine.skeleton, n);
    return AnimationViews::framing(engine.points, steps, 1, 2 * n, points);
}

// Frame f shows the skeleton turned by f steps through the projection of f + 1 steps: the
// projections differ only when the general frame turns.
void RotationAnimation::run(Engine& engine) {
    const int n = engine.framesPerCycle;
    const float delta = AnimationSteps::rotationAngle(n);
    const int width = AnimationFrames::width(engine), height = AnimationFrames::height(engine);
    std::vector<Skeleton> steps = AnimationViews::rotationSteps(engine.skeleton, n);
    AnimationFrames::clear(engine);
    // Step 0 is left out of the range, so projections[f] belongs to step f + 1 and f = 2n - 1 uses
    // the last step.
    const Framing whole = AnimationViews::framing(engine.points, steps, 1, 2 * n,
                                                  AnimationFrames::framingPoints(engine));
    std::vector<Projection> projections =
        AnimationViews::projections(whole, width, height, steps, 1, 2 * n, n);
    for (int k = 0; k < 2 * n; ++k)
        AnimationFrames::append(engine);
    Skeleton turned = engine.skeleton;
    unsigned long clockStart = engine.milliseconds();
    // Only the demo advances the counter; an MNG run returns after its first cycle and other modes
    // repeat until goesOn returns false.
    for (int cycle = 1; cycle <= 2;) {
        // Starting afresh keeps rounding errors from adding up over the cycles, so frame f gets
        // the same skeleton each time.
        turned = engine.skeleton;
        for (int f = 0; f < 2 * n; ++f) {
            AnimationFrames::calculate(engine, turned, projections[f], f, clockStart);
            turned.rotateSelected(delta);
            if (!AnimationFrames::goesOn(engine, 2 * n))
                return;
        }
        if (engine.mode == Engine::demo)
            ++cycle;
        else if (engine.mode == Engine::renderingMng)
            return;
    }
}
