#include "AnimationFrames.h"
#include "FakeHost.h"
#include "ImageDensity.h"
#include "Projection.h"

#include <gtest/gtest.h>

namespace {
long long hits(const Image& image) {
    const auto& density = dynamic_cast<const ImageDensity&>(image);
    long long total = 0;
    for (int p = 0; p < density.size; ++p)
        total += density.hitsAt(p);
    return total;
}
} // namespace

// A frame of an MNG rendering in time mode is calculated by the frame workers (whole chunks,
// drawn once they are all in); a played animation's frame stays on the event loop's thread
// (whole batches of minimalBuiltPoints).
TEST(AnimationFramesTest, MngFramesUseTheFrameWorkers) {
    struct Case {
        int mode;
        long long unit;
    } cases[] = {{Engine::renderingMng, FrameWorkers::chunkPoints}, {Engine::animation, 300}};
    for (const Case& c : cases) {
        HostedEngine h(64, 48);
        Engine& e = h.engine;
        e.mode = c.mode;
        e.frameWorkers = 3;
        e.intervalFrame = 5;
        e.minimalBuiltPoints = 300;
        AnimationFrames::replace(e, 2);
        Framing framing = e.points.frame(e.skeleton, 2000);
        Projection projection(framing, e.images[0]->width, e.images[0]->height, e.skeleton, 1);
        unsigned long clockStart = e.milliseconds();
        AnimationFrames::calculate(e, e.skeleton, projection, 0, clockStart);
        ASSERT_EQ(h.host.drawn.size(), 1u) << c.mode;
        EXPECT_EQ(h.host.drawn[0], e.images[0]) << c.mode;
        const long long n = hits(*e.images[0]);
        EXPECT_GT(n, 0) << c.mode;
        EXPECT_EQ(e.framePoints % c.unit, 0) << c.mode;
        EXPECT_EQ(hits(*e.images[1]), 0) << c.mode;
        AnimationFrames::clear(e);
    }
}
