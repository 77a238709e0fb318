#pragma once

class Torva;

// The main window's event handler: drags and keys edit the skeleton in editing mode; in the
// long-running modes the keys pause, stop, save and scroll the large image.
class SchemaEditor {
public:
    // Set while a long-running mode is paused by Escape.
    static bool paused;

    // 1 when the event was used, else 0.
    static int handle(Torva& window, int event);
    // "press ESC to continue" at the bottom left of the current window, on a dark box.
    static void drawPauseText(Torva& window);
    // A drag, or a rotation key held down: the gesture becomes one undo step when it ends.
    static bool gestureInProgress();

private:
    // The gesture of the drag in progress and the last pointer position applied.
    struct Drag {
        bool active = false;
        int button = 1;
        bool relative = false;
        int lastX = 0, lastY = 0;
    };
    static Drag current;

    static void shortcut(Torva& window);
    static void drawForNoEvent(Torva& window);
    static int editing(Torva& window, int event);
    static int drag(Torva& window, int px, int py);
    static int release(Torva& window);
    static int editingKey(Torva& window, int key);
    static int longRunningKey(Torva& window, int key);
    static void pause(Torva& window);

    // Where the pause text and its backing box go, in the current font.
    struct PauseBox {
        int x, y, width, height;
    };
    static PauseBox pauseBox(const Torva& window, const char* text);
    static void erasePauseText(Torva& window);
};
