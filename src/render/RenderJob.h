#pragma once

#include "IterationSettings.h"
#include "Skeleton.h"

#include <cstdint>

// Everything a render needs once the command line and the files are checked, the settings
// of the loop included: a render reads nothing process-wide.
struct RenderJob {
    Skeleton skeleton;
    IterationSettings settings;
    int width = 800;
    int height = 600;
    std::int64_t points = 20000000;
    bool color = false;
    bool trueDensity = true;
    int pointsForFraming = 100000;
    int workers = 1;
    std::uint64_t seed = 0;
    // This render's workers within a run shared by several processes: worker k here is worker
    // firstWorker + k of allWorkers (0: workers), seeded and given its share by that index.
    int firstWorker = 0;
    int allWorkers = 0;
    // The memory the workers other than the first may take for images of their own (see
    // Renderer::privateImages); beyond it they share one image.
    std::uint64_t privateImageBytes = std::uint64_t(256) << 20;
};
