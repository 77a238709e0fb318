#pragma once

#include "Skeleton.h"

#include <cstdint>

// Everything a render needs once the command line and the files are checked.
struct RenderJob {
    Skeleton skeleton;
    int width = 800;
    int height = 600;
    std::int64_t points = 20000000;
    bool color = false;
    bool trueDensity = true;
    int pointsForFraming = 100000;
    int workers = 1;
    std::uint64_t seed = 0;
};
