#include "Renderer.h"
#include "ImageDensity.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <set>

namespace {

RenderJob dragonJob(int workers, std::int64_t points) {
    RenderJob job;
    job.width = 96;
    job.height = 72;
    job.points = points;
    job.color = true;
    job.pointsForFraming = 20000;
    job.workers = workers;
    job.seed = 1234;
    return job;
}

std::unique_ptr<Image> renderNow(const RenderJob& job) {
    Renderer renderer(job);
    renderer.start();
    while (!renderer.waitFor(std::chrono::milliseconds(50))) {
    }
    return renderer.finish();
}

long long totalHits(const Image& image) {
    const auto& density = dynamic_cast<const ImageDensity&>(image);
    return std::accumulate(density.hits, density.hits + density.size, 0LL);
}

bool sameBytes(const Image& a, const Image& b) {
    return a.size == b.size && std::memcmp(a.gray, b.gray, a.size) == 0 &&
           std::memcmp(a.rgb, b.rgb, 3 * a.size) == 0;
}

} // namespace

TEST(Renderer, PointsAreSplitEvenlyAndCompletely) {
    struct Case {
        std::int64_t points;
        int workers;
    } cases[] = {{10, 3}, {2, 5}, {20000000, 16}, {1, 1}, {999999999999, 7}};
    for (const Case& c : cases) {
        std::int64_t sum = 0;
        for (int k = 0; k < c.workers; ++k) {
            std::int64_t s = Renderer::share(c.points, c.workers, k);
            EXPECT_LE(s, c.points / c.workers + 1);
            EXPECT_GE(s, c.points / c.workers);
            sum += s;
        }
        EXPECT_EQ(sum, c.points) << c.points << " over " << c.workers;
    }
    std::set<std::uint64_t> seeds;
    for (std::uint64_t seed : {0ULL, 1ULL, 2ULL})
        for (int k = 0; k < 64; ++k)
            seeds.insert(Renderer::workerSeed(seed, k));
    EXPECT_EQ(seeds.size(), 3u * 64u) << "every worker of every seed has its own stream";
}

TEST(Renderer, MergedImageHoldsEveryPointWithHitWeightedColours) {
    // Two halves of one point sequence, added to separate images and merged, against the
    // whole sequence added to one image.
    Image::setColorMap(0);
    ImageDensity left(8, 8, true), right(8, 8, true), whole(8, 8, true);
    Random::seed(77);
    for (int i = 0; i < 4000; ++i) {
        int x = Random::next() % 8, y = Random::next() % 3;
        float t = static_cast<float>(Random::unit());
        ImageDensity& half = i % 3 == 0 ? left : right;
        for (ImageDensity* image : {&half, &whole}) {
            image->addPoint(x, y);
            image->addColor(x, y, t);
        }
    }
    ASSERT_TRUE(left.merge(right));
    EXPECT_EQ(left.maxHits, whole.maxHits);
    for (int i = 0; i < whole.size; ++i) {
        ASSERT_EQ(left.hits[i], whole.hits[i]) << "pixel " << i;
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(left.colors[3 * i + k], whole.colors[3 * i + k], 1e-4)
                << "pixel " << i << " component " << k;
    }
}

TEST(Renderer, EveryWorkerCountPlotsAllPointsAndRepeatsItself) {
    for (int workers : {1, 2, 5}) {
        std::unique_ptr<Image> first = renderNow(dragonJob(workers, 50000));
        std::unique_ptr<Image> second = renderNow(dragonJob(workers, 50000));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(totalHits(*first), 50000) << workers << " workers";
        EXPECT_TRUE(sameBytes(*first, *second)) << workers << " workers";
        EXPECT_FALSE(first->isEmpty());
    }
}

TEST(Renderer, PseudoDensityUsesOneWorkerAndStopGivesNoImage) {
    RenderJob pseudo = dragonJob(4, 20000);
    pseudo.trueDensity = false;
    std::unique_ptr<Image> image = renderNow(pseudo);
    ASSERT_TRUE(image);
    EXPECT_EQ(dynamic_cast<ImageDensity*>(image.get()), nullptr);
    EXPECT_FALSE(image->isEmpty());

    Renderer renderer(dragonJob(2, 1000000000000LL));
    renderer.start();
    renderer.stop();
    EXPECT_TRUE(renderer.waitFor(std::chrono::seconds(10)));
    EXPECT_LT(renderer.plotted(), 1000000000000LL);
    EXPECT_EQ(renderer.finish(), nullptr);
}

TEST(Renderer, EscapingAttractorIsReported) {
    RenderJob job = dragonJob(1, 1000);
    job.skeleton.functions[1] = Function(3, 0, 0, 3, 1, 0);
    job.skeleton.computeProbabilities();
    Renderer renderer(job);
    renderer.start();
    renderer.waitFor(std::chrono::seconds(10));
    EXPECT_TRUE(renderer.framingFailed());
    Renderer fine(dragonJob(1, 1000));
    fine.start();
    fine.waitFor(std::chrono::seconds(10));
    EXPECT_FALSE(fine.framingFailed());
}
