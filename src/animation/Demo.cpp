#include "Demo.h"

#include "DemoSequence.h"
#include "RotationAnimation.h"
#include "Torva.h"
#include "TransitionAnimation.h"
#include "ZoomAnimation.h"

namespace {
bool demoGoesOn(const Torva& window) {
    return window.mode == Engine::demo;
}
} // namespace

void Demo::run(Torva& window) {
    const bool restart = DemoSequence::restartsLinear(systemType);
    systemType = DemoSequence::first(systemType);
    if (restart)
        newSystem(window);
    for (int pass = 0; demoGoesOn(window); ++pass) {
        if (!playPass(window))
            return;
        if (DemoSequence::changesAfter(pass)) {
            systemType = DemoSequence::next(systemType);
            newSystem(window);
        }
    }
}

// A stopped animation ends the pass at once: the skeleton stays the one last shown.
bool Demo::playPass(Torva& window) {
    RotationAnimation::run(window);
    if (!demoGoesOn(window))
        return false;
    if (DemoSequence::zooms(systemType, window.skeleton)) {
        ZoomAnimation::run(window);
        if (!demoGoesOn(window))
            return false;
    }
    window.memory1 = window.skeleton;
    window.memory2 = window.skeleton;
    window.memory2.randomizeOneFunction();
    TransitionAnimation::run(window);
    if (!demoGoesOn(window))
        return false;
    window.skeleton = window.memory2;
    return true;
}

void Demo::newSystem(Torva& window) {
    window.syncWithSkeleton();
    window.skeleton.randomNew();
}
