#include "AnimationFrames.h"
#include "FakeHost.h"
#include "Image.h"
#include "ZoomAnimation.h"

#include <gtest/gtest.h>

namespace {

// The zoom animation on a fake window of 64 x 48: frames of 200 counted points, five a cycle.
class ZoomCycleTest : public ::testing::Test {
protected:
    HostedEngine h{64, 48};
    Engine& e = h.engine;

    void SetUp() override {
        e.clockNumber = false;
        e.pointsPerFrame = 200;
        e.framesPerCycle = 5;
        e.pointsForFraming = 2000;
        e.animationSavedWidth = 32;
        e.animationSavedHeight = 24;
        e.skeleton.selectedFunction = 1;
    }

    // The frames were drawn in order, each from the engine's list.
    void expectFramesInOrder() const {
        for (std::size_t i = 0; i < h.host.drawn.size(); ++i)
            EXPECT_EQ(h.host.drawn[i], e.images[i % e.images.size()]) << "frame " << i;
    }
};

// An MNG rendering calculates one cycle at the animation size and returns in its mode, for the
// caller to save; the demo plays three cycles; a played animation goes on until stopped.
TEST_F(ZoomCycleTest, EachModePlaysItsCyclesAtItsSize) {
    struct Case {
        int mode;
        int stopAfter;
        std::size_t frames;
        int width, height;
        int modeAfter;
    } cases[] = {
        {Engine::renderingMng, -1, 5, 32, 24, Engine::renderingMng},
        {Engine::demo, -1, 15, 64, 48, Engine::demo},
        {Engine::animation, 12, 12, 64, 48, Engine::editing},
    };
    for (const Case& c : cases) {
        h.host.drawn.clear();
        e.mode = c.mode;
        h.host.eventsAfter = c.stopAfter;
        ZoomAnimation::run(e);
        EXPECT_EQ(e.mode, c.modeAfter) << "mode " << c.mode;
        EXPECT_EQ(h.host.drawn.size(), c.frames) << "mode " << c.mode;
        ASSERT_EQ(e.images.size(), 5u) << "mode " << c.mode;
        for (const Image* frame : e.images) {
            EXPECT_EQ(frame->width, c.width) << "mode " << c.mode;
            EXPECT_EQ(frame->height, c.height) << "mode " << c.mode;
            EXPECT_FALSE(const_cast<Image*>(frame)->isEmpty()) << "mode " << c.mode;
        }
        expectFramesInOrder();
    }
}

// Another animation started from the events of a frame replaces the frames: the zoom stops
// instead of going on over a list of another length.
TEST_F(ZoomCycleTest, StopsWhenAnotherAnimationReplacedTheFrames) {
    e.mode = Engine::animation;
    h.host.eventsAfter = 2;
    h.host.onEvents = [](Engine& engine) { AnimationFrames::replace(engine, 3); };
    ZoomAnimation::run(e);
    EXPECT_EQ(h.host.drawn.size(), 2u);
    EXPECT_EQ(e.images.size(), 3u);
    EXPECT_EQ(e.mode, Engine::animation);
}

} // namespace
