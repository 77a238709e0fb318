#pragma once

class Engine;
struct Framing;
class Skeleton;

// The transition animation: memory 1 morphs into memory 2 and back, every slot (the general
// frame too) blended with a weight that follows a cosine, so the motion slows down at both
// ends. A cycle has 2 x framesPerCycle steps over framesPerCycle + 1 frames, the way back
// showing the frames of the way there. Plays until stopped (mode 2), until memory 2 in the
// third cycle in the demo (mode 3) or from memory 1 to memory 2 once for an MNG file (mode 9).
// The two memories are taken as they were at the start.
class TransitionAnimation {
public:
    static void run(Engine& engine);
    // The framing of the way from memory 1 to memory 2: the framings of every step merged.
    static Framing framing(Engine& engine, const Skeleton& memory1, const Skeleton& memory2,
                           int points);
};
