#pragma once

class Torva;

// What the main window leaves to the layer above it: its events and the mark of a paused
// long-running mode over the picture. The application installs the schema editor; a window
// without a handler takes the toolkit's default handling.
class WindowHandler {
public:
    virtual ~WindowHandler() = default;
    // 1 when the event was used, else 0.
    virtual int handle(Torva& window, int event) = 0;
    // Draws the pause mark when a long-running mode is paused; nothing otherwise.
    virtual void drawPaused(Torva& window) = 0;
    // The preview starts afresh (after a change, or the end of a long-running mode).
    virtual void previewRestarted(Torva&) {}
};
