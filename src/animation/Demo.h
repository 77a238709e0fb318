#pragma once

class Torva;

// The demo (mode 3): rotation, zoom and transition animations of random skeletons one after
// the other, changing the system type every second pass, until the user stops it. It leaves its
// last skeleton, memories and system type in force.
class Demo {
public:
    static void run(Torva& window);

private:
    // One pass; false when the demo was stopped meanwhile.
    static bool playPass(Torva& window);
    // Whether the frames of the next animation fit; if not, the demo ends after the alert.
    static bool fits(Torva& window, int kind);
    static void newSystem(Torva& window);
};
