/*
 * Passes the main window's callbacks on to the static SchemaEditor and to EditSession, keeping no
 * state of its own.
 */
#include "SchemaEditorHandler.h"

#include "EditSession.h"
#include "SchemaEditor.h"

SchemaEditorHandler& SchemaEditorHandler::instance() {
    static SchemaEditorHandler handler;
    return handler;
}

int SchemaEditorHandler::handle(Torva& window, int event) {
    return SchemaEditor::handle(window, event);
}

// Events are still handled during a pause, so a redraw must paint the text again.
void SchemaEditorHandler::drawPaused(Torva& window) {
    if (SchemaEditor::paused)
        SchemaEditor::drawPauseText(window);
}

void SchemaEditorHandler::previewRestarted(Torva& window) {
    EditSession::instance().recordWhenIdle(window);
}
