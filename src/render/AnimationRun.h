#pragma once

#include "ProgressBar.h"
#include "RenderJob.h"

#include <chrono>
#include <cstdint>
#include <memory>

class AnimationPlan;
class Image;
class ImageDensity;
class Renderer;

// Renders the frames of an animation plan one after the other, each with all the job's
// workers, and shows one progress bar over all of them that counts frames and points.
class AnimationRun {
public:
    AnimationRun(const RenderJob& job, const AnimationPlan& plan, bool progress);

    // Frame number frame of the plan, converted; null when interrupted.
    std::unique_ptr<Image> frame(int frame);
    // The same, merged but not converted, for a caller that adds other hits to it first.
    std::unique_ptr<ImageDensity> hits(int frame);
    // Counts frames whose points were plotted elsewhere (by other processes).
    void skip(int frames, std::int64_t points);
    void finish();

private:
    RenderJob jobOf(int frame) const;
    void calculate(Renderer& renderer);
    double seconds() const;

    RenderJob job;
    const AnimationPlan& plan;
    ProgressBar bar;
    std::chrono::steady_clock::time_point started;
    std::int64_t plotted = 0;
    int framesDone = 0;
};
