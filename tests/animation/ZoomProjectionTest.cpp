/*
 * Checks that a projection can be changed to show a zoom frame directly. For random points, the
 * changed projection must give the same pixel as the longer way, which applies the inverse of the
 * zoom frame and then the unchanged projection. A separate test checks the order in which two maps
 * are composed.
 */
#include "ZoomProjection.h"
#include "Framing.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The zoom frame of frame l of n into the dragon's first map, seen through a general frame.
struct ZoomCase {
    const char* name;
    Function generalFrame;
    // Divided by 10 in the test, so 0 is the start of the zoom and 9 is nine tenths of the way.
    int frame;
};

class ZoomProjectionTest : public ::testing::TestWithParam<ZoomCase> {};

// Each point lands on the pixel it reaches through the inverse of the zoom frame followed by
// the projection with the skeleton's own general frame, within rounding.
TEST_P(ZoomProjectionTest, ComposedViewMatchesTheTwoInversesInTurn) {
    const ZoomCase& c = GetParam();
    Skeleton skeleton("dragon");
    skeleton.functions[0] = c.generalFrame;
    Framing framing;
    // The two corners span -1 to 1 on both axes, and both have to be added before build.
    framing.update(-1, -1);
    framing.update(1, 1);
    framing.build();
    Projection direct(framing, 400, 300, skeleton, 1);
    // Both projections start equal, so a difference can come only from lookThrough.
    Projection zoomed = direct;
    Function m;
    m.zoomFrame(skeleton.functions[1], Function(), static_cast<float>(c.frame) / 10);
    ZoomProjection::lookThrough(zoomed, skeleton.functions[0], m);
    float ix = 0, iy = 0;
    // The resulting point is not used. This call passes true and the calls in the loop pass false,
    // so it has to come before them.
    m.applyInverse(ix, iy, true);
    // A fixed seed gives the same 200 points on each run.
    Random::seed(7);
    for (int i = 0; i < 200; ++i) {
        float x = static_cast<float>(Random::signedUnit()),
              y = static_cast<float>(Random::signedUnit());
        zoomed.project(x, y);
        // applyInverse changes its arguments, and x and y have to stay as they were projected.
        float mx = x, my = y;
        m.applyInverse(mx, my, false);
        direct.project(mx, my);
        // The two ways round differently in float, so a point near a pixel edge may land one pixel
        // apart.
        EXPECT_LE(std::abs(zoomed.pixelX - direct.pixelX), 1) << c.name << " point " << i;
        EXPECT_LE(std::abs(zoomed.pixelY - direct.pixelY), 1) << c.name << " point " << i;
    }
}

// Tests are named by index because GoogleTest does not accept the spaces and commas of the case
// names.
INSTANTIATE_TEST_SUITE_P(Frames, ZoomProjectionTest,
                         ::testing::Values(ZoomCase{"identity view, first frame", Function(), 0},
                                           ZoomCase{"identity view, deep frame", Function(), 9},
                                           ZoomCase{"turned and moved view",
                                                    Function(0.8f, 0.3f, -0.3f, 0.8f, 0.2f, -0.1f),
                                                    5},
                                           ZoomCase{"sheared view, deep frame",
                                                    Function(1.2f, 0, 0.4f, 0.9f, 0, 0.3f), 9}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ZoomProjection, ComposesFirstTheGeneralFrameThenTheZoomFrame) {
    const Function m(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);
    // Scales one axis and shifts, while m turns, so composing in the wrong order gives another
    // point.
    const Function g(2, 0, 0, 1, 1, 0);
    Function c = ZoomProjection::composed(m, g);
    float x = 0.3f, y = -0.7f;
    float ex = x, ey = y;
    Function gg = g, mm = m;
    gg.apply(ex, ey);
    mm.apply(ex, ey);
    c.apply(x, y);
    EXPECT_FLOAT_EQ(x, ex);
    EXPECT_FLOAT_EQ(y, ey);
}

} // namespace
