/*
 * Animates one full turn of the selected map in 2n frames, n being framesPerCycle. A single
 * framing merged over all turned skeletons is computed first and shared by every projection, so
 * the picture keeps its scale and place while the map turns. run then refines the frames one after
 * another, cycle after cycle.
 */
#include "RotationAnimation.h"

#include "AnimationFrames.h"
#include "AnimationSteps.h"
#include "Engine.h"
#include "Projection.h"

#include <vector>

Framing RotationAnimation::framing(Engine& engine, int points) {
    const int steps = 2 * engine.framesPerCycle;
    const float delta = AnimationSteps::rotationAngle(engine.framesPerCycle);
    Skeleton turned = engine.skeleton;
    Framing whole;
    // With n = 50 this merges 100 framings, each a further pi / 50 radians on.
    for (int k = 0; k < steps; ++k) {
        turned.rotateSelected(delta);
        whole.merge(engine.points.frame(turned, points));
    }
    whole.build();
    return whole;
}

// Frame f shows the skeleton turned by f steps through the projection of f + 1 steps: the
// projections differ only when the general frame turns.
void RotationAnimation::run(Engine& engine) {
    const int n = engine.framesPerCycle;
    const float delta = AnimationSteps::rotationAngle(n);
    const int width = AnimationFrames::width(engine), height = AnimationFrames::height(engine);
    AnimationFrames::clear(engine);
    const Framing whole = framing(engine, AnimationFrames::framingPoints(engine));
    Skeleton turned = engine.skeleton;
    std::vector<Projection> projections;
    projections.reserve(2 * n);
    for (int k = 0; k < 2 * n; ++k) {
        turned.rotateSelected(delta);
        projections.emplace_back(whole, width, height, turned, n);
        AnimationFrames::append(engine);
    }
    unsigned long clockStart = Engine::milliseconds();
    // The count advances in the demo alone, which therefore ends after two turns. An MNG rendering
    // returns after one, and a plain animation repeats until goesOn fails.
    for (int cycle = 1; cycle <= 2;) {
        // Starting each cycle from the engine's skeleton keeps rounding errors of the repeated
        // turns from building up.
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
