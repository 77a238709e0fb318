#pragma once

#include "SystemType.h"

#include <cstdint>

// How many workers a render can afford. The workers share one density image; each needs only
// its buffers of points on top (and the Julia system's single orbit its point stack).
class MemoryBudget {
public:
    // What a worker needs besides the shared image: its point buffers or, for the Julia
    // system, its point stack at full capacity.
    static std::uint64_t bytesPerWorker(int width, int height, bool color, SystemType type);
    // The buffer the PNG writer packs its rows into, at most four bytes per pixel.
    static std::uint64_t writerBytes(int width, int height);
    // Three quarters of physical memory (no limit when it cannot be read): the rest is left to
    // the system and other programs.
    static std::uint64_t defaultBudget();
    // The largest count up to requested whose own bytes (perImage each) and the shared bytes fit
    // in budget; 0 if not even one worker fits.
    static int workersWithin(int requested, std::uint64_t perImage, std::uint64_t shared,
                             std::uint64_t budget);
};
