/*
 * Toggles two view states of the main window and has the picture calculated again.
 */
#include "ToolbarCommands.h"

#include "Globals.h"
#include "RunRules.h"
#include "Torva.h"

void ToolbarCommands::enlarge(Fl_Widget*, void*) {
    Torva& window = *mainWindow;
    // Only editing and the enlarged view swap; in other modes the button does nothing.
    if (window.mode == Engine::editing) {
        RunRules::enlarge(window);
    } else if (window.mode == Engine::enlarged) {
        window.mode = Engine::editing;
        window.restartRequested = true;
    }
}

void ToolbarCommands::rotDil(Fl_Widget*, void*) {
    mainWindow->rotDil = !mainWindow->rotDil;
    mainWindow->restartRequested = true;
}
