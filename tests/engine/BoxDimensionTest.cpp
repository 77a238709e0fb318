/*
 * Checks the box-counting dimension of a picture, first on rendered attractors whose dimension is
 * known and then on small hand-made pixel sets. The rendered cases go through framing, projection
 * and iteration into a density image before the estimate is taken.
 */
#include "BoxDimension.h"
#include "ImageDensity.h"
#include "IterationSettings.h"
#include "PointIterator.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three half-size copies without overlap, so the dimension is log 3 / log 2, about 1.585.
Skeleton threeCorners() {
    Skeleton s(3);
    s.functions[1] = Function(0.5f, 0, 0, 0.5f, -0.25f, -0.25f);
    s.functions[2] = Function(0.5f, 0, 0, 0.5f, 0.25f, -0.25f);
    s.functions[3] = Function(0.5f, 0, 0, 0.5f, -0.25f, 0.25f);
    s.computeProbabilities();
    return s;
}

// Two halves of a segment, squashed across it: the attractor is the segment itself.
Skeleton segment() {
    Skeleton s(2);
    s.functions[1] = Function(0.5f, 0, 0, 0.01f, -0.25f, 0);
    s.functions[2] = Function(0.5f, 0, 0, 0.01f, 0.25f, 0);
    // The probabilities follow from the coefficients, so they are computed after the maps are set.
    s.computeProbabilities();
    return s;
}

// The attractor rendered the way the window renders its images.
double measured(Skeleton skeleton, int width, int height, int points) {
    systemType = SystemType::linear;
    // A fixed seed makes the plotted points, and so the estimate, the same on every run.
    Random::seed(7);
    PointIterator iterator;
    // The projection is built from this framing, so the attractor's extent has to be found before
    // any point is plotted.
    Framing framing = iterator.frame(skeleton, 100000);
    Projection projection(framing, width, height, skeleton, 1);
    ImageDensity image(width, height, false);
    iterator.iterate(skeleton, projection, image, points, IterationSettings::current());
    std::optional<double> d = BoxDimension::estimate(image);
    EXPECT_TRUE(d.has_value());
    // A missing estimate becomes -1, far outside the tolerance around any of the expected
    // dimensions.
    return d.value_or(-1);
}

} // namespace

TEST(BoxDimension, RenderedAttractorsOfKnownDimension) {
    struct Case {
        const char* name;
        Skeleton skeleton;
        double dimension;
    };
    const Case cases[] = {
        {"three corner squares", threeCorners(), std::log(3.0) / std::log(2.0)},
        {"filled square", Skeleton(4), 2},
        {"segment", segment(), 1},
    };
    // Two picture sizes with the same tolerance show that the result does not depend on the
    // resolution.
    for (const Case& k : cases) {
        EXPECT_NEAR(measured(k.skeleton, 800, 600, 2000000), k.dimension, 0.05) << k.name;
        EXPECT_NEAR(measured(k.skeleton, 1200, 900, 4000000), k.dimension, 0.05) << k.name;
    }
}

// A lit square 31 pixels wide is still too small for an estimate, and so is a picture without
// pixels.
TEST(BoxDimension, NothingToMeasureOnEmptyOrTinySets) {
    struct Case {
        const char* name;
        int width, height;
        int litSide; // a filled square of this side at the corner; 0 for none
    };
    const Case cases[] = {
        {"empty", 64, 64, 0},
        {"31 pixels across", 64, 64, 31},
        {"no pixels", 0, 0, 0},
    };
    for (const Case& k : cases) {
        std::vector<unsigned char> lit(static_cast<std::size_t>(k.width) * k.height, 0);
        for (int y = 0; y < k.litSide; ++y)
            for (int x = 0; x < k.litSide; ++x)
                lit[static_cast<std::size_t>(y) * k.width + x] = 1;
        EXPECT_FALSE(BoxDimension::estimate(lit, k.width, k.height).has_value()) << k.name;
    }
    std::vector<unsigned char> lit(64 * 64, 1);
    // A completely lit square has dimension 2 almost exactly; the fallback of 0 makes a missing
    // estimate fail.
    EXPECT_NEAR(BoxDimension::estimate(lit, 64, 64).value_or(0), 2, 1e-9);
    // A width of 65 needs 65 * 64 = 4160 cells, but the buffer holds 4096, so no estimate is
    // returned.
    EXPECT_FALSE(BoxDimension::estimate(lit, 65, 64).has_value()) << "buffer too small";
}
