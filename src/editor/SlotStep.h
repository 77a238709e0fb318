#pragma once

// Stepping the selection through the slots 0 (the general frame) .. nb (the maps), wrapping.
class SlotStep {
public:
    static int previous(int selected, int nb) { return (selected + nb) % (nb + 1); }
    static int next(int selected, int nb) { return (selected + nb + 2) % (nb + 1); }
};
