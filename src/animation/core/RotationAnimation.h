#pragma once

class Engine;
struct Framing;

// The rotation animation: the selected function (a map, or the general frame, which turns the
// whole view) turns once around in 2 x framesPerCycle steps. Plays until stopped (mode 2), two
// cycles in the demo (mode 3) or one cycle for an MNG file (mode 9); the frames stay in the
// engine's list and sharpen with every cycle. Only copies of the current skeleton turn.
class RotationAnimation {
public:
    static void run(Engine& engine);
    // The framing of the whole turn: the framings of every step merged.
    static Framing framing(Engine& engine, int points);
};
