/*
 * Plots points into a density image, draws it and then handles the toolkit's events, frame after
 * frame. calculate() frames the skeleton, builds the projection and a new main image, then repeats
 * such frames on its own thread or on frame workers. Commands run inside the event step and may
 * change the mode, image, settings or skeleton, so what was read before that step may be out of
 * date after it.
 */
#include "Engine.h"

#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "Projection.h"

#include <chrono>
#include <cstring>

Engine::Engine(EngineHost& host, int width, int height) : host(host) {
    image = newDensityImage(width, height, -1, -1, -1);
}

Engine::~Engine() {
    for (Image* frame : images)
        delete frame;
    delete image;
}

Image* Engine::newDensityImage(int width, int height, int viewWidth, int viewHeight,
                               int viewOffset) {
    if (trueDensity)
        return new ImageDensity(width, height, colorMode, viewWidth, viewHeight, viewOffset);
    return new ImagePseudoDensity(width, height, colorMode, viewWidth, viewHeight, viewOffset);
}

void Engine::setImage(int width, int height, int viewWidth, int viewHeight, int viewOffset) {
    // The count makes calculateFramesInParallel leave its loop after a replacement instead of
    // plotting into the deleted image.
    ++imageReplacements;
    delete image;
    image = newDensityImage(width, height, viewWidth, viewHeight, viewOffset);
}

void Engine::rebuildImage() {
    if (isRenderingStill()) {
        const Image& old = *image;
        const int width = old.width, height = old.height;
        const int viewWidth = old.viewWidth, viewHeight = old.viewHeight;
        const int viewOffset = old.viewOffset;
        setImage(width, height, viewWidth, viewHeight, viewOffset);
    } else {
        setImage(w(), h(), -1, -1, -1);
    }
}

const IterationSettings& Engine::currentSettings() {
    if (!settings.matchesCurrent())
        settings = IterationSettings::current();
    return settings;
}

void Engine::iterate(const Skeleton& skel, Projection& projection, Image& target, int count) {
    points.iterate(skel, projection, target, count, currentSettings());
}

double Engine::seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Engine::processPendingEvents() {
    if (host.eventsPending())
        host.handleEvents();
}

void Engine::showImage(Image& target) {
    const double start = seconds();
    host.drawImage(target);
    drawingSeconds += seconds() - start;
}

// Adds batches of minimalBuiltPoints until intervalFrame has passed, and at least one. With 1000
// points a batch, 15 ms each and an interval of 40, the test sees 15, 30 and 45, so n is 3000.
int Engine::calculateFrameByClock(Skeleton& skel, Projection& projection, Image& target,
                                  unsigned long& clockStart) {
    points.warmUp(skel, 30);
    int n = 0;
    do {
        iterate(skel, projection, target, minimalBuiltPoints);
        n += minimalBuiltPoints;
    } while (milliseconds() - clockStart < static_cast<unsigned long>(intervalFrame));
    framePoints += n;
    // The clock restarts before the drawing, so processor time spent on drawing and events
    // shortens the plotting of the next frame.
    clockStart = milliseconds();
    showImage(target);
    processPendingEvents();
    return n;
}

void Engine::calculateFrameByCount(Skeleton& skel, Projection& projection, Image& target,
                                   int count) {
    points.warmUp(skel, 30);
    iterate(skel, projection, target, count);
    framePoints += count;
    showImage(target);
    processPendingEvents();
}

// The top-left corner of the view of a big image along one axis: centred on the current
// point's pixel as far as the image allows, the image centred when smaller than the window.
// Wide arithmetic: the pixel of a point that escaped to infinity is INT_MIN.
int Engine::viewOrigin(int window, int pixel, int big) {
    // Window 800, image 2000: pixel 1000 gives -600; pixel 1900 gives -1500, which would leave a
    // gap at the far edge, so it becomes -1200; pixel 100 gives 300, cut to 0.
    long long origin = window / 2 - static_cast<long long>(pixel);
    if (origin + big < window)
        origin = window - big;
    if (origin > 0)
        origin = 0;
    return static_cast<int>(origin);
}

void Engine::calculate() {
    // Counts this call on every way out, exceptions included, so that recalculate can tell when it
    // is called from inside.
    struct Running {
        int& count;
        explicit Running(int& count) : count(count) { ++count; }
        ~Running() { --count; }
    } running(calculations);
    do {
        calculationRestart = false;
        bool big = isRenderingStill();
        int width = big ? imageSavedWidth : w();
        int height = big ? imageSavedHeight : h();
        Framing framing = points.frame(skeleton, pointsForFraming);
        Projection projection(framing, width, height, skeleton, 1);
        int viewOffset = 0;
        if (big) {
            projection.project(points.pointX, points.pointY);
            int ox = viewOrigin(w(), projection.pixelX, width);
            int oy = viewOrigin(h(), projection.pixelY, height);
            // Both corners fold into one pixel offset: -600 across and -200 down in an image 2000
            // wide give -400600.
            viewOffset = ox + oy * width;
        }
        setImage(width, height, w(), h(), viewOffset);
        framePoints = 0;
        drawingSeconds = 0;
        calculationStart = seconds();
        unsigned long clockStart = milliseconds();
        while ((mode == enlarged || isRenderingStill()) && !calculationRestart) {
            // Asked again on each pass, as the events may have changed the answer.
            // currentSettings() also refreshes the snapshot here, which calculateFramesInParallel
            // then reads directly.
            if (clockNumber && frameWorkers > 1 &&
                FrameWorkers::suitable(*image, currentSettings().system.type))
                calculateFramesInParallel(projection);
            else if (clockNumber)
                calculateFrameByClock(skeleton, projection, *image, clockStart);
            else
                calculateFrameByCount(skeleton, projection, *image, pointsPerFrame);
        }
    } while (calculationRestart && (mode == enlarged || isRenderingStill()));
    calculationRestart = false;
}

// A nested call leaves a request and returns at once; the running calculate() acts on it after the
// frame's events.
void Engine::recalculate() {
    if (calculations > 0) {
        calculationRestart = true;
        return;
    }
    calculate();
}

namespace {
bool sameMaps(const Skeleton& a, const Skeleton& b) {
    return a.nb == b.nb && std::memcmp(a.functions, b.functions, sizeof a.functions) == 0 &&
           std::memcmp(a.probabilities, b.probabilities, sizeof a.probabilities) == 0;
}
} // namespace

// The workers wait while the image is drawn and the events are handled: nothing else writes to
// the image then, and a command that replaces it or starts another calculation finds them idle.
void Engine::calculateFramesInParallel(const Projection& projection) {
    // The cast is unchecked and relies on the caller's FrameWorkers::suitable test.
    auto* target = static_cast<ImageDensity*>(image);
    const int replacements = imageReplacements;
    const Skeleton maps = skeleton;
    // Chunk numbers start at 0 again with each set of workers, so a fresh seed keeps a new set
    // from repeating the last one's streams.
    const std::uint64_t seed = std::uint64_t(Random::next()) << 31 ^ Random::next();
    FrameWorkers workers(frameWorkers, maps, projection, *target, settings, points, seed);
    // matchesCurrent() is asked rather than currentSettings(), which would refresh the snapshot
    // and hide the change while the workers kept their old copy.
    while ((mode == enlarged || isRenderingStill()) && !calculationRestart &&
           imageReplacements == replacements && clockNumber &&
           settings.matchesCurrent() && sameMaps(maps, skeleton)) {
        framePoints += workers.run(intervalFrame);
        showImage(*target);
        processPendingEvents();
    }
}

std::int64_t Engine::calculateFrameOnWorkers(const Skeleton& skel, const Projection& projection,
                                             Image& target) {
    const std::uint64_t seed = std::uint64_t(Random::next()) << 31 ^ Random::next();
    // The threads live for this call alone: the destructor joins them on return.
    FrameWorkers workers(frameWorkers, skel, projection, static_cast<ImageDensity&>(target),
                         currentSettings(), points, seed);
    const std::int64_t n = workers.run(intervalFrame);
    framePoints += n;
    showImage(target);
    processPendingEvents();
    return n;
}
