/*
 * Renders one planned frame at a time with a fresh Renderer and adds its points to a running total
 * shown on one bar. Both frame and hits go through calculate and differ only in what they take
 * from the renderer afterwards; skip adds work done elsewhere to the same totals. The plan is held
 * by reference and must outlive the run.
 */
#include "AnimationRun.h"

#include "AnimationPlan.h"
#include "ImageDensity.h"
#include "Interruption.h"
#include "Renderer.h"

AnimationRun::AnimationRun(const RenderJob& job, const AnimationPlan& plan, bool progress)
    : job(job), plan(plan), bar(plan.totalPoints(), progress),
      started(std::chrono::steady_clock::now()) {}

double AnimationRun::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

RenderJob AnimationRun::jobOf(int frame) const {
    RenderJob frameJob = job;
    frameJob.skeleton = plan.skeletonOf(frame);
    frameJob.points = plan.pointsOf(frame);
    return frameJob;
}

void AnimationRun::calculate(Renderer& renderer) {
    bar.setLabel("frame " + std::to_string(framesDone + 1) + "/" +
                 std::to_string(plan.renderedFrames()) + " ");
    renderer.start();
    // Wakes every 200 ms to pass on an interruption and redraw the bar. A stop does not leave the
    // loop: it goes on until waitFor returns true, and only then are the frame's points added to
    // the total.
    while (!renderer.waitFor(std::chrono::milliseconds(200))) {
        if (Interruption::requested())
            renderer.stop();
        bar.show(plotted + renderer.plotted(), seconds());
    }
    plotted += renderer.plotted();
    ++framesDone;
    bar.show(plotted, seconds());
}

std::unique_ptr<Image> AnimationRun::frame(int frame) {
    Renderer renderer(jobOf(frame), plan.viewOf(frame), plan.start());
    calculate(renderer);
    return renderer.finish();
}

std::unique_ptr<ImageDensity> AnimationRun::hits(int frame) {
    Renderer renderer(jobOf(frame), plan.viewOf(frame), plan.start());
    calculate(renderer);
    return renderer.merged();
}

void AnimationRun::skip(int frames, std::int64_t points) {
    framesDone += frames;
    plotted += points;
    bar.show(plotted, seconds());
}

void AnimationRun::finish() {
    bar.setLabel("");
    bar.finish(plotted, seconds());
}
