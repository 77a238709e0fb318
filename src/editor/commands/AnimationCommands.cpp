#include "AnimationCommands.h"

#include "Globals.h"
#include "Torva.h"

void AnimationCommands::zoom(Fl_Widget*, void*) {}
void AnimationCommands::transition(Fl_Widget*, void*) {}
void AnimationCommands::rotation(Fl_Widget*, void*) {}

// Ends an animation or the demo; the enlarged view and the renderings to files go on.
void AnimationCommands::stop(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    if (window.mode == Engine::animation || window.mode == Engine::demo)
        window.mode = Engine::editing;
    window.restartRequested = true;
}

void AnimationCommands::saveAnimation(Fl_Widget*, void*) {}
