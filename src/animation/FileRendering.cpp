/*
 * Runs the calculation behind a saved picture or animation, with the window's mode telling the
 * rest of the program what is being rendered. The mode is set before any calculation starts, since
 * frame sizes and the animation loops depend on it. If it has changed when an animation returns,
 * the rendering was cancelled.
 */
#include "FileRendering.h"

#include "AnimationDescription.h"
#include "AnimationKind.h"
#include "FrameList.h"
#include "RotationAnimation.h"
#include "Torva.h"
#include "TransitionAnimation.h"
#include "ZoomAnimation.h"

#include <FL/fl_draw.H>

void FileRendering::renderStill(Torva& window, int format) {
    // Relies on the still picture modes being numbered consecutively in the order of the formats.
    window.mode = Engine::renderingPgm + format;
    window.calculate();
}

// The description is taken before the frames are calculated: it tells what they show.
std::string FileRendering::renderAnimation(Torva& window, int kind) {
    window.mode = Engine::renderingMng;
    window.make_current();
    fl_color(FL_DARK3);
    fl_rectf(0, 0, window.w(), window.h());
    window.restartRequested = true;
    const std::string description =
        AnimationDescription::ofKind(kind, window.skeleton, window.memory1, window.memory2);
    if (kind == AnimationKind::zoom)
        ZoomAnimation::run(window);
    else if (kind == AnimationKind::transition)
        TransitionAnimation::run(window);
    else
        RotationAnimation::run(window);
    // Just the way from one memory to the other was calculated; the reversed copies supply the way
    // back. A cancelled rendering gets none.
    if (kind == AnimationKind::transition && window.mode == Engine::renderingMng)
        FrameList::appendReversedCopies(window.images);
    return description;
}
