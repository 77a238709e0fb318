#include "FakeHost.h"
#include "ImageDensity.h"

#include <gtest/gtest.h>

#include <algorithm>


namespace {

long long plotted(const Image& image) {
    const auto& density = dynamic_cast<const ImageDensity&>(image);
    long long total = 0;
    for (int p = 0; p < density.size; ++p)
        total += density.hitsAt(p);
    return total;
}

// The enlarged view (mode 1) in count mode: frames of pointsPerFrame points until a command
// changes the mode, every frame drawn from the one main image at the window's size.
TEST(EngineLoopTest, EnlargedViewDrawsFramesUntilTheModeChanges) {
    HostedEngine h(120, 90);
    Engine& e = h.engine;
    e.mode = Engine::enlarged;
    e.clockNumber = false;
    e.pointsPerFrame = 700;
    h.host.eventsAfter = 4;
    e.calculate();
    EXPECT_EQ(e.mode, Engine::editing);
    ASSERT_EQ(h.host.drawn.size(), 4u);
    for (const Image* frame : h.host.drawn)
        EXPECT_EQ(frame, e.image);
    EXPECT_EQ(e.image->width, 120);
    EXPECT_EQ(e.image->height, 90);
    EXPECT_EQ(h.host.handled, 1) << "events are handled only when some are pending";
    EXPECT_EQ(e.framePoints, 4 * 700);
    EXPECT_GT(plotted(*e.image), 0);
    EXPECT_LE(plotted(*e.image), 4 * 700);
}

// Timed frames plot whole batches of minimalBuiltPoints until intervalFrame has passed on the
// host's clock (here 10 ms a reading), at least one batch even for an interval of 0.
TEST(EngineLoopTest, TimedFramesPlotWholeBatchesUntilTheIntervalPassed) {
    struct Case {
        int interval;
        int batchesPerFrame;
    } cases[] = {{0, 1}, {10, 1}, {15, 2}, {40, 4}};
    for (const Case& c : cases) {
        HostedEngine h(80, 60, 10);
        Engine& e = h.engine;
        e.frameWorkers = 1; // the loop on the event loop's own thread
        e.mode = Engine::enlarged;
        e.minimalBuiltPoints = 100;
        e.intervalFrame = c.interval;
        h.host.eventsAfter = 3;
        e.calculate();
        EXPECT_EQ(h.host.drawn.size(), 3u) << "interval " << c.interval;
        EXPECT_EQ(e.framePoints, 3LL * c.batchesPerFrame * 100) << "interval " << c.interval;
    }
}

// A still rendering (modes 5 to 8) calculates at the saved size with a view of the window's
// size placed inside the image, and goes on until the mode changes.
TEST(EngineLoopTest, StillRenderingCalculatesAtTheSavedSizeUntilTheModeChanges) {
    HostedEngine h(100, 80);
    Engine& e = h.engine;
    e.mode = Engine::renderingPng;
    e.clockNumber = false;
    e.pointsPerFrame = 500;
    e.imageSavedWidth = 300;
    e.imageSavedHeight = 200;
    h.host.eventsAfter = 3;
    e.calculate();
    EXPECT_EQ(e.mode, Engine::editing);
    EXPECT_EQ(h.host.drawn.size(), 3u);
    const Image& image = *e.image;
    EXPECT_EQ(image.width, 300);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(image.viewWidth, 100);
    EXPECT_EQ(image.viewHeight, 80);
    const int x0 = image.viewOffset % 300, y0 = image.viewOffset / 300;
    EXPECT_TRUE(x0 <= 0 && x0 >= 100 - 300) << image.viewOffset;
    EXPECT_TRUE(y0 <= 0 && y0 >= 80 - 200) << image.viewOffset;
    EXPECT_GT(plotted(image), 0);
}

// A command run from the events of a frame may start the calculation again (Random in the
// enlarged view); when the inner loop ends on a mode change, the outer one ends with it.
TEST(EngineLoopTest, ALoopStartedFromAnEventEndsTheOuterLoopWithIt) {
    HostedEngine h(60, 40);
    Engine& e = h.engine;
    e.mode = Engine::enlarged;
    e.clockNumber = false;
    e.pointsPerFrame = 100;
    h.host.eventsAfter = 2;
    int restarts = 0;
    h.host.onEvents = [&](Engine& engine) {
        if (restarts++ > 0) {
            engine.mode = Engine::editing;
            return;
        }
        h.host.eventsAfter = 5;
        engine.calculate();
    };
    e.calculate();
    EXPECT_EQ(e.mode, Engine::editing);
    EXPECT_EQ(h.host.handled, 2);
    EXPECT_EQ(h.host.drawn.size(), 5u) << "two frames, then three of the inner loop, then none";
}

// Commands that calculate the enlarged view afresh (Random, Undo, a typed coefficient), run
// from the events of its frames, start the running calculation again instead of nesting one in
// it: a session of such commands keeps one loop and one set of frame workers.
TEST(EngineLoopTest, ACalculationAskedForFromItsEventsStartsAgainWithoutNesting) {
    struct Case {
        const char* name;
        bool timeMode;
        int workers;
    };
    for (const Case c : {Case{"count mode", false, 1}, Case{"time mode, frame workers", true, 4}}) {
        SCOPED_TRACE(c.name);
        HostedEngine h(60, 40);
        Engine& e = h.engine;
        e.mode = Engine::enlarged;
        e.clockNumber = c.timeMode;
        e.frameWorkers = c.workers;
        e.intervalFrame = 5;
        e.pointsPerFrame = 100;
        h.host.eventsAfter = 1;
        int commands = 0, depth = 0, deepest = 0;
        h.host.onEvents = [&](Engine& engine) {
            deepest = std::max(deepest, ++depth);
            if (++commands <= 5) {
                engine.recalculate();
                h.host.eventsAfter = static_cast<int>(h.host.drawn.size()) + 1;
            } else {
                engine.mode = Engine::editing;
            }
            --depth;
        };
        const int replacements = e.imageReplacements;
        e.calculate();
        EXPECT_EQ(e.mode, Engine::editing);
        EXPECT_EQ(deepest, 1) << "a command nested a calculation in the events of another";
        EXPECT_EQ(h.host.handled, 6);
        EXPECT_EQ(h.host.drawn.size(), 6u) << "one frame of each of the six calculations";
        EXPECT_EQ(e.imageReplacements - replacements, 6) << "each calculation on a new image";
        EXPECT_EQ(h.host.drawn.back(), e.image);
    }
}

// Called with no calculation under way, recalculate() runs it until the mode ends.
TEST(EngineLoopTest, RecalculateOutsideACalculationRunsIt) {
    HostedEngine h(60, 40);
    Engine& e = h.engine;
    e.mode = Engine::enlarged;
    e.clockNumber = false;
    e.pointsPerFrame = 100;
    h.host.eventsAfter = 3;
    e.recalculate();
    EXPECT_EQ(e.mode, Engine::editing);
    EXPECT_EQ(h.host.drawn.size(), 3u);
}

} // namespace

// Time mode with frame workers: every frame the workers' points are in the image when it is
// drawn; a command that replaces the image between frames ends the workers' run on it, and the
// calculation goes on with the new image.
TEST(EngineLoopTest, FrameWorkersFillTheImageBetweenDrawsAndFollowANewImage) {
    HostedEngine h(90, 70);
    Engine& e = h.engine;
    e.frameWorkers = 4;
    e.mode = Engine::enlarged;
    e.intervalFrame = 5;
    int events = 0;
    h.host.eventsAfter = 2;
    h.host.onEvents = [&](Engine& engine) {
        if (++events == 1) {
            engine.rebuildImage(); // as a colour switch does
            h.host.eventsAfter = static_cast<int>(h.host.drawn.size()) + 2;
        } else {
            engine.mode = Engine::editing;
        }
    };
    e.calculate();
    EXPECT_EQ(e.mode, Engine::editing);
    ASSERT_EQ(h.host.drawn.size(), 4u);
    EXPECT_EQ(h.host.drawn[3], e.image);
    const long long inNew = plotted(*e.image);
    EXPECT_GT(inNew, 0);
    EXPECT_EQ(inNew % FrameWorkers::chunkPoints, 0) << "whole chunks, all of them flushed";
    EXPECT_GE(e.framePoints, inNew + 2LL * FrameWorkers::chunkPoints);
    const auto& density = static_cast<const ImageDensity&>(*e.image);
    const int drawnMax = density.maxHits;
    const_cast<ImageDensity&>(density).refreshMaxHits();
    EXPECT_EQ(drawnMax, density.maxHits) << "the levels are drawn against the largest count";
}
