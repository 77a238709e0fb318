#include "Demo.h"

#include "AnimationKind.h"
#include "AnimationMemory.h"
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

// A demo whose animations would not fit in memory does not start.
void Demo::run(Torva& window) {
    if (AnimationMemory::refuses(window, AnimationKind::rotation, false))
        return;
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

// A stopped animation ends the pass at once: the skeleton stays the one last shown. Each
// animation checks its memory afresh, since the colour mode may change while the demo runs.
bool Demo::playPass(Torva& window) {
    if (!fits(window, AnimationKind::rotation))
        return false;
    RotationAnimation::run(window);
    if (!demoGoesOn(window))
        return false;
    if (DemoSequence::zooms(systemType, window.skeleton)) {
        if (!fits(window, AnimationKind::zoom))
            return false;
        ZoomAnimation::run(window);
        if (!demoGoesOn(window))
            return false;
    }
    if (!fits(window, AnimationKind::transition))
        return false;
    window.memory1 = window.skeleton;
    window.memory2 = window.skeleton;
    window.memory2.randomizeOneFunction();
    TransitionAnimation::run(window);
    if (!demoGoesOn(window))
        return false;
    window.skeleton = window.memory2;
    return true;
}

bool Demo::fits(Torva& window, int kind) {
    return !AnimationMemory::refuses(window, kind, false);
}

void Demo::newSystem(Torva& window) {
    window.syncWithSkeleton();
    window.skeleton.randomNew();
}
