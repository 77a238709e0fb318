/*
 * Checks that a render split into chunks gives the same picture however many workers share it.
 * dragonJob builds a small job with a fixed seed, renderNow takes it through start, waitFor and
 * finish, and the helpers reduce the resulting image to a hit total, a grey level or a byte
 * comparison. Some tests work below that level, on the arithmetic that cuts points into chunks and
 * on the merging of density cells, which hold four 32-bit words per pixel. The last ones cover
 * pseudo density, a stopped render and maps that escape.
 */
#include "Renderer.h"
#include "ImageDensity.h"
#include "Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>
#include <set>

namespace {

// Size, seed and framing points are fixed, so two jobs made here differ just in what a test
// changes. The skeleton and the system keep the defaults of RenderJob.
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
    // A false result means the 50 ms passed before the render ended, so the wait is repeated;
    // finish is called after waitFor has returned true.
    while (!renderer.waitFor(std::chrono::milliseconds(50))) {
    }
    return renderer.finish();
}

long long totalHits(const Image& image) {
    // The cast to a reference throws std::bad_cast for an image of another density model, so this
    // helper must not be given a pseudo density image.
    const auto& density = dynamic_cast<const ImageDensity&>(image);
    long long total = 0;
    for (int p = 0; p < density.size; ++p)
        total += density.hitsAt(p);
    return total;
}

// The mean grey level of the lit pixels.
double meanLitGrey(const Image& image) {
    double sum = 0;
    int lit = 0;
    for (int p = 0; p < image.size; ++p)
        if (image.gray[p] != 0) {
            sum += image.gray[p];
            ++lit;
        }
    // An entirely dark image gives 0 instead of a division by zero.
    return lit ? sum / lit : 0;
}

bool sameBytes(const Image& a, const Image& b) {
    // Size and colour mode are compared first, because memcmp takes its lengths from a alone. The
    // rgb bytes are read for colour images only.
    return a.size == b.size && a.color == b.color && std::memcmp(a.gray, b.gray, a.size) == 0 &&
           (!a.color || std::memcmp(a.rgb, b.rgb, 3 * a.size) == 0);
}

} // namespace

TEST(Renderer, ChunksCoverThePointsOnceWithTheirOwnStreams) {
    const std::int64_t c = Renderer::chunkPoints;
    struct Case {
        std::int64_t points;
        std::int64_t chunks;
    } cases[] = {{0, 0}, {1, 1}, {c - 1, 1}, {c, 1}, {c + 1, 2}, {5 * c + 7, 6},
                 {999999999999, 999999999999 / c + 1}};
    // A partial chunk counts as a whole one: c + 1 points need 2 chunks and 5 * c + 7 need 6. No
    // chunk may be empty or above the limit, and the sizes must add up to the exact point count.
    for (const Case& k : cases) {
        ASSERT_EQ(Renderer::chunks(k.points), k.chunks) << k.points;
        std::int64_t sum = 0;
        for (std::int64_t i = 0; i < k.chunks; ++i) {
            const int n = Renderer::chunkSize(k.points, i);
            EXPECT_GT(n, 0);
            EXPECT_LE(n, c);
            sum += n;
        }
        EXPECT_EQ(sum, k.points);
        // The index just past the last chunk gives size 0.
        EXPECT_EQ(Renderer::chunkSize(k.points, k.chunks), 0);
    }
    // A set drops duplicates, so one seed shared by two of the 3 * 64 combinations would make it
    // smaller than 192.
    std::set<std::uint64_t> seeds;
    for (std::uint64_t seed : {0ULL, 1ULL, 2ULL})
        for (int k = 0; k < 64; ++k)
            seeds.insert(Renderer::chunkSeed(seed, k));
    EXPECT_EQ(seeds.size(), 3u * 64u) << "every chunk of every seed has its own stream";
}

TEST(Renderer, MergedImageHoldsEveryPointWithHitWeightedColours) {
    // Two halves of one point sequence, added to separate images and merged, against the
    // whole sequence added to one image.
    Image::setColorMap(0);
    ImageDensity left(8, 8, true), right(8, 8, true), whole(8, 8, true);
    Random::seed(77);
    for (int i = 0; i < 4000; ++i) {
        // Only rows 0 to 2 are hit, so 4000 points fall on 24 pixels and most of these collect
        // many hits, while the other rows must stay empty in the merge too.
        int x = Random::next() % 8, y = Random::next() % 3;
        float t = static_cast<float>(Random::unit());
        // Every third point goes left, 1334 against 2666, so an unweighted average of the two
        // halves would show up as a wrong colour.
        ImageDensity& half = i % 3 == 0 ? left : right;
        for (ImageDensity* image : {&half, &whole}) {
            image->addPoint(x, y);
            image->addColor(x, y, t);
        }
    }
    ASSERT_TRUE(left.merge(right));
    EXPECT_EQ(left.maxHits, whole.maxHits);
    // The comparison is exact: the cells are integers, and their sums must not depend on how the
    // points were divided.
    for (int i = 0; i < 4 * whole.size; ++i)
        ASSERT_EQ(left.cells[i], whole.cells[i]) << "pixel " << i / 4 << " word " << i % 4;
}

TEST(Renderer, MergedColourSumsPastTheLimitKeepTheMean) {
    ImageDensity a(1, 1, true), b(1, 1, true);
    const std::uint32_t n = ImageDensity::colourLimit;
    // Word 0 is the hit count and words 1 to 3 are the colour sums. Both pixels have n hits; the
    // red means are 255 and 0, the blue means 100 and 100.
    a.cells[0] = n, a.cells[1] = 255 * n, a.cells[2] = 0, a.cells[3] = 100 * n;
    b.cells[0] = n, b.cells[1] = 0, b.cells[2] = 0, b.cells[3] = 100 * n;
    a.merge(b);
    float r, g, bl;
    a.meanColor(0, r, g, bl);
    // The hit count stays exact at 2n. Mean red is (255n + 0) / 2n = 127.5, or 0.5 on the 0 to 1
    // scale, and blue stays 100 / 255.
    EXPECT_EQ(a.hitsAt(0), 2 * static_cast<int>(n));
    EXPECT_NEAR(r, 0.5f, 1e-6);
    EXPECT_NEAR(bl, 100 / 255.0f, 1e-6);
}

TEST(Renderer, EveryWorkerCountPlotsAllPointsAndTheSamePicture) {
    // Several chunks, the last one short; in colour and grey, for every system shared by
    // workers; the workers with images of their own or sharing one.
    const std::int64_t points = 3 * Renderer::chunkPoints + 1234;
    for (SystemType type : {SystemType::linear, SystemType::sinusoidal, SystemType::formula})
        for (bool colour : {true, false}) {
            std::unique_ptr<Image> reference;
            for (int workers : {1, 2, 5, -2, -5}) {
                RenderJob job = dragonJob(std::abs(workers), points);
                // The sign in the list is only a flag: -5 means five workers with no memory
                // allowed for images of their own.
                if (workers < 0)
                    job.privateImageBytes = 0;
                job.color = colour;
                job.settings.system.type = type;
                std::unique_ptr<Image> image = renderNow(job);
                ASSERT_TRUE(image);
                // Points may miss the picture in the other systems, so the total is bounded there;
                // the linear system must land each of them.
                EXPECT_LE(totalHits(*image), points);
                if (type == SystemType::linear) {
                    EXPECT_EQ(totalHits(*image), points) << workers << " workers";
                }
                EXPECT_FALSE(image->isEmpty());
                // The single-worker image, first in the list, becomes the reference for its system
                // and colour mode.
                if (!reference) {
                    reference = std::move(image);
                } else {
                    EXPECT_TRUE(sameBytes(*reference, *image))
                        << "system " << int(type) << ", colour " << colour << ", " << workers
                        << " workers";
                }
            }
        }
}

TEST(Renderer, ChunkRangesRenderedApartMergeIntoTheWholeRun) {
    // What a render spread over processes does: each renders a range of chunks, the cells are
    // added up as plain arrays.
    const std::int64_t points = 4 * Renderer::chunkPoints;
    RenderJob job = dragonJob(3, points);
    job.privateImageBytes = 0;
    Renderer whole(job), first(job), second(job);
    whole.start();
    // The end of a range is exclusive: (0, 1) is one chunk and (1, 4) the remaining three, as the
    // plotted counts below confirm.
    first.start(0, 1);
    second.start(1, 4);
    for (Renderer* r : {&whole, &first, &second})
        while (!r->waitFor(std::chrono::milliseconds(50))) {
        }
    EXPECT_EQ(first.plotted(), Renderer::chunkPoints);
    EXPECT_EQ(second.plotted(), 3 * Renderer::chunkPoints);
    ImageDensity* sum = first.accumulation();
    ImageDensity* rest = second.accumulation();
    ASSERT_TRUE(sum && rest);
    // Four words per pixel are copied out, so the merge sees nothing of the second renderer but
    // this array.
    std::vector<std::uint32_t> exported(rest->cells, rest->cells + 4 * rest->size);
    sum->mergeCells(exported.data());
    const ImageDensity* all = whole.accumulation();
    EXPECT_EQ(sum->maxHits, all->maxHits);
    // 16 bytes per pixel are the four 32-bit words of a cell.
    EXPECT_EQ(std::memcmp(sum->cells, all->cells, 16 * std::size_t(all->size)), 0);
}

TEST(Renderer, JuliaToneDoesNotDependOnTheWorkerCount) {
    // The dragon's maps as Julia maps: each worker steering its own point stack by its own
    // partial image used to brighten the picture with every worker.
    RenderJob job = dragonJob(1, 1000000);
    job.width = 240;
    job.height = 180;
    job.color = false;
    job.settings.system.type = SystemType::juliaLinear;
    const double one = meanLitGrey(*renderNow(job));
    job.workers = 4;
    const double four = meanLitGrey(*renderNow(job));
    // Also guards the division below against an entirely dark reference.
    ASSERT_GT(one, 0);
    // Mean tone is compared within 3 percent rather than byte by byte, as the picture may vary
    // with the worker count here.
    EXPECT_NEAR(four / one, 1.0, 0.03) << one << " against " << four;
}

TEST(Renderer, PseudoDensityUsesOneWorkerAndStopGivesNoImage) {
    RenderJob pseudo = dragonJob(4, 20000);
    pseudo.trueDensity = false;
    std::unique_ptr<Image> image = renderNow(pseudo);
    ASSERT_TRUE(image);
    EXPECT_EQ(dynamic_cast<ImageDensity*>(image.get()), nullptr);
    EXPECT_FALSE(image->isEmpty());

    // With 10^12 points the render cannot end by itself before stop is called, so the plotted
    // count has to stay below the total.
    Renderer renderer(dragonJob(2, 1000000000000LL));
    renderer.start();
    renderer.stop();
    // A stopped render still has to report its end to waitFor; finish then returns null instead of
    // a partial picture.
    EXPECT_TRUE(renderer.waitFor(std::chrono::seconds(10)));
    EXPECT_LT(renderer.plotted(), 1000000000000LL);
    EXPECT_EQ(renderer.finish(), nullptr);
}

TEST(Renderer, EscapingAttractorIsReported) {
    RenderJob job = dragonJob(1, 1000);
    // Both axes have length 3, so this map enlarges and repeated use drives points outwards
    // without bound. The probabilities are computed again because the map was replaced directly.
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
