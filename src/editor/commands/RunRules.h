#pragma once

class Torva;

// How the commands leave the running calculation after a change.
class RunRules {
public:
    // Both rules close an undo step first, when the skeleton changed.
    // The enlarged view is calculated again on the new state; any other mode ends and the
    // preview restarts.
    static void resume(Torva& window);
    // Whatever runs ends and the preview restarts.
    static void reset(Torva& window);
    // Enters the enlarged view and calculates it: nested in the caller from editing, and from
    // the events of a running calculation by that calculation starting again once they are
    // handled. A view calculated afresh is not paused: a pause held below it ends.
    static void enlarge(Torva& window);
};
