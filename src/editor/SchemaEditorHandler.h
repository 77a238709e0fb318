#pragma once

#include "WindowHandler.h"

// The schema editor as the main window's handler.
class SchemaEditorHandler : public WindowHandler {
public:
    static SchemaEditorHandler& instance();

    int handle(Torva& window, int event) override;
    void drawPaused(Torva& window) override;
    // Closes an undo step for changes made outside the commands and the gestures.
    void previewRestarted(Torva& window) override;
};
