/*
 * Plays the morph between two memories forth and back over n + 1 stored frames. The steps from
 * memory 1 to memory 2 yield one shared framing and a projection per frame, and the playing loop
 * blends each step again into a single working skeleton. The way back reuses the frames and
 * projections of the way there.
 */
#include "TransitionAnimation.h"

#include "AnimationFrames.h"
#include "AnimationSteps.h"
#include "AnimationViews.h"
#include "Engine.h"
#include "Projection.h"

#include <vector>

namespace {
void blend(Skeleton& step, const Skeleton& memory1, const Skeleton& memory2, int j, int n) {
    step.interpolate(memory1, memory2, static_cast<float>(AnimationSteps::transitionWeight(j, n)));
}
} // namespace

Framing TransitionAnimation::framing(Engine& engine, const Skeleton& memory1,
                                     const Skeleton& memory2, int points) {
    const int n = engine.framesPerCycle;
    std::vector<Skeleton> steps = AnimationViews::transitionSteps(memory1, memory2, n);
    return AnimationViews::framing(engine.points, steps, 0, n, points);
}

void TransitionAnimation::run(Engine& engine) {
    // Copies, so that changes to the engine's memories during playback do not disturb the blend.
    const Skeleton memory1 = engine.memory1, memory2 = engine.memory2;
    const int n = engine.framesPerCycle;
    const int width = AnimationFrames::width(engine), height = AnimationFrames::height(engine);
    std::vector<Skeleton> steps = AnimationViews::transitionSteps(memory1, memory2, n);
    AnimationFrames::clear(engine);
    const Framing whole = AnimationViews::framing(engine.points, steps, 0, n,
                                                  AnimationFrames::framingPoints(engine));
    std::vector<Projection> projections =
        AnimationViews::projections(whole, width, height, steps, 0, n, n);
    for (int j = -n; j <= 0; ++j)
        AnimationFrames::append(engine);
    Skeleton step(memory1.nb);
    unsigned long clockStart = engine.milliseconds();
    for (int cycle = 1; cycle <= 3;) {
        // With n = 4, j runs from -4 to 3: frames 0 to 4 on the way there, then 3, 2, 1 on the way
        // back. Memory 1 is left to the next cycle, so it is not shown twice in a row.
        for (int j = -n; j < n; ++j) {
            blend(step, memory1, memory2, j, n);
            const int f = AnimationSteps::transitionFrame(j, n);
            AnimationFrames::calculate(engine, step, projections[f], f, clockStart);
            // Read before goesOn, so the test below uses the mode the frame was calculated in.
            const int mode = engine.mode;
            if (!AnimationFrames::goesOn(engine, n + 1))
                return;
            // At j = 0 memory 2 is reached and all n + 1 frames are filled, which is where a file
            // or the demo's third cycle ends.
            if (j == 0 && (mode == Engine::renderingMng || (mode == Engine::demo && cycle == 3)))
                return;
        }
        if (engine.mode == Engine::demo)
            ++cycle;
    }
}
