/*
 * Applies a change to the run: resume() and reset() record the undo step before touching the mode,
 * and the restart itself is only requested through a flag. Entering the enlarged view calls
 * recalculate() directly.
 */
#include "RunRules.h"

#include "EditSession.h"
#include "SchemaEditor.h"
#include "Torva.h"

void RunRules::resume(Torva& window) {
    EditSession::instance().record(window);
    if (window.mode == Engine::enlarged) {
        enlarge(window);
        return;
    }
    reset(window);
}

void RunRules::reset(Torva& window) {
    EditSession::instance().record(window);
    window.mode = Engine::editing;
    window.restartRequested = true;
}

void RunRules::enlarge(Torva& window) {
    SchemaEditor::paused = false;
    window.mode = Engine::enlarged;
    window.recalculate();
}
