#include "RunRules.h"

#include "Torva.h"

void RunRules::resume(Torva& window) {
    if (window.mode == Engine::enlarged) {
        window.calculate();
        return;
    }
    reset(window);
}

void RunRules::reset(Torva& window) {
    window.mode = Engine::editing;
    window.restartRequested = true;
}
