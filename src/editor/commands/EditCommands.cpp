/*
 * Forwards Undo and Redo to the one shared EditSession, applied to the main window.
 */
#include "EditCommands.h"

#include "EditSession.h"
#include "Globals.h"

void EditCommands::undo(Fl_Widget*, void*) {
    EditSession::instance().undo(*mainWindow);
}

void EditCommands::redo(Fl_Widget*, void*) {
    EditSession::instance().redo(*mainWindow);
}
