/*
 * Starts, stops and saves the animations as menu callbacks working on the global main window. Each
 * start first passes its checks, then sets the mode and hands over to the animation's run().
 * Saving goes through the same kind of checks, renders, and leaves the file to RenderedFileSave.
 */
#include "AnimationCommands.h"

#include "Alert.h"
#include "AnimationKind.h"
#include "AnimationMemory.h"
#include "AnimationPreconditions.h"
#include "FileRendering.h"
#include "Globals.h"
#include "ImageGray.h"
#include "RenderedFileSave.h"
#include "RotationAnimation.h"
#include "Torva.h"
#include "TransitionAnimation.h"
#include "Translate.h"
#include "ZoomAnimation.h"

#include <cstdint>

namespace {
// Shows the refusal of an animation that cannot run; true when it may.
bool allowed(const char* refusal) {
    // A null refusal means that nothing stands in the way.
    if (refusal)
        Alert::show("%s", refusal);
    return !refusal;
}
} // namespace

void AnimationCommands::zoom(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    // The memory check runs only when the preconditions hold, so one failed start does not go
    // through both. Its last argument is false here and true when saving to a file.
    if (!allowed(AnimationPreconditions::zoomRefusal(window.skeleton)) ||
        AnimationMemory::refuses(window, AnimationKind::zoom, false))
        return;
    window.mode = Engine::animation;
    ZoomAnimation::run(window);
}

void AnimationCommands::transition(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    if (!allowed(AnimationPreconditions::transitionRefusal(window.memory1, window.memory2)) ||
        AnimationMemory::refuses(window, AnimationKind::transition, false))
        return;
    window.mode = Engine::animation;
    TransitionAnimation::run(window);
}

void AnimationCommands::rotation(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    // Unlike the other two, a rotation has no precondition on the skeleton or the memories.
    if (AnimationMemory::refuses(window, AnimationKind::rotation, false))
        return;
    // Set before run(), since stop() acts only on a window already in animation or demo mode.
    window.mode = Engine::animation;
    RotationAnimation::run(window);
}

// Ends an animation or the demo; the enlarged view and the renderings to files go on.
void AnimationCommands::stop(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    if (window.mode == Engine::animation || window.mode == Engine::demo)
        window.mode = Engine::editing;
    window.restartRequested = true;
}

void AnimationCommands::saveAnimation(Fl_Widget*, void* data) {
    Torva& window = *mainWindow;
    // The menu item carries the animation kind as an integer packed into the callback's pointer.
    const int kind = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    if (!allowed(AnimationPreconditions::refusal(kind, window.skeleton, window.memory1,
                                                 window.memory2)) ||
        AnimationMemory::refuses(window, kind, true))
        return;
    Alert::message(_("Format: '%s'\nResolution: %d x %d\n\nPress space bar to cancel calculation."),
                   ImageGray::formatName(FileRendering::mngFormat).c_str(),
                   window.animationSavedWidth, window.animationSavedHeight);
    const std::string description = FileRendering::renderAnimation(window, kind);
    // The mode is read after the rendering returns: the space bar sets it to editing, and save()
    // then asks for no file name.
    RenderedFileSave::save(window, window.mode, description);
}
