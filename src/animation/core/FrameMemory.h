#pragma once

#include <cstdint>

// The memory an animation's frames take: each frame is a density image of its own, held for
// the whole animation, and a transition rendered for a file adds a plain copy of every frame.
// An animation whose frames would not fit is refused before it allocates any.
class FrameMemory {
public:
    // The frame images of an animation kind with framesPerCycle n: zoom n, rotation 2n,
    // transition n + 1.
    static long long frames(int kind, int n);
    // The plain copies appended for a file: the transition's n + 1 frames played backwards.
    static long long copies(int kind, int n, bool forFile);
    // Bytes of frames density frames and copies plain copies, saturating at UINT64_MAX.
    static std::uint64_t bytes(long long frames, long long copies, int width, int height,
                               bool color, bool trueDensity);
    // Half of physical memory, the rest being left to the program's other images and to the
    // system; no limit when physical memory cannot be read.
    static std::uint64_t budget();
};
