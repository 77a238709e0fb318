#pragma once

#include "SystemType.h"

class Skeleton;

// The order of the demo: it plays the linear, sinusoidal and Julia systems, two passes each,
// starting from the current one (a formula system starts over with a random linear skeleton).
class DemoSequence {
public:
    // Whether the demo replaces the system by a random linear skeleton first.
    static bool restartsLinear(SystemType current) { return current == SystemType::formula; }
    static SystemType first(SystemType current);
    // Whether the system type changes after pass number pass (0, 1, ...): after every odd one.
    static bool changesAfter(int pass) { return pass % 2 == 1; }
    // linear, then sinusoidal, then Julia, then linear again.
    static SystemType next(SystemType type);
    // Whether the zoom of a pass can fly into the selected slot: a linear system, and the slot
    // (slot 1 in place of the general frame) a contracting map of the skeleton.
    static bool zooms(SystemType type, const Skeleton& skeleton);
};
