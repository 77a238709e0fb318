/*
 * Compares the memory an animation's frames need with the budget and, when they need more, alerts
 * the user and sends the window back to editing.
 */
#include "AnimationMemory.h"

#include "Alert.h"
#include "FrameMemory.h"
#include "Torva.h"
#include "Translate.h"

bool AnimationMemory::refuses(Torva& window, int kind, bool forFile) {
    const int width = forFile ? window.animationSavedWidth : window.w();
    const int height = forFile ? window.animationSavedHeight : window.h();
    const long long frames = FrameMemory::frames(kind, window.framesPerCycle);
    const long long copies = FrameMemory::copies(kind, window.framesPerCycle, forFile);
    const auto needed =
        FrameMemory::bytes(frames, copies, width, height, window.colorMode, window.trueDensity);
    // Needing exactly the budget is still accepted.
    if (needed <= FrameMemory::budget())
        return false;
    // The number shown includes the copies, so it can exceed the frames of one cycle.
    Alert::show(_("Not enough memory for %lld frames of %d x %d pixels."), frames + copies, width,
                height);
    window.mode = Engine::editing;
    window.restartRequested = true;
    return true;
}
