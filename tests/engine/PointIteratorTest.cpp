/*
 * Checks the loop that plots orbits of points into images by running it beside simpler accounts of
 * the same work. One is an Image that records the virtual calls; another is ReferenceLoop, which
 * does each operation separately and fills its own density image. Compared runs start from the
 * same point and from equally seeded random streams, so hit counts, end points and stream
 * positions can be compared exactly, while colours may differ by one level from a mean kept in
 * doubles. The last test drives the density sink alone to check its byte counts.
 */
#include "PointIterator.h"
#include "BuiltinColorMaps.h"
#include "ColorLookup.h"
#include "DensitySink.h"
#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "PointIteratorLoop.h"
#include "PovRayColorMap.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// A plain Image that records what the loop asks of it; it goes through the virtual calls.
class Recorder : public Image {
public:
    struct Hit {
        int x, y;
        float t;
    };
    std::vector<Hit> hits;
    std::vector<std::pair<int, int>> densityQueries;
    int densityAnswer = 0;

    Recorder(int w, int h) : Image(w, h, false) {}
    void addPoint(int x, int y) override { hits.push_back({x, y, -1}); }
    // The colour goes to the latest hit and the coordinates are ignored, so an addPoint must come
    // first: back() on an empty vector is undefined.
    void addColor(int, int, float t) override { hits.back().t = t; }
    int density(int x, int y) override {
        densityQueries.push_back({x, y});
        return densityAnswer;
    }
};

// The loop reads its settings from a snapshot and its random numbers from a stream the test
// owns: nothing program-wide is changed.
class PointIteratorTest : public ::testing::Test {
protected:
    static IterationSettings settingsFor(SystemType type) {
        IterationSettings s;
        s.system.type = type;
        return s;
    }

    static Projection projectionFor(const Skeleton& skel, int w, int h) {
        Framing framing;
        framing.update(-1, -1);
        framing.update(1, 1);
        framing.build();
        return Projection(framing, w, h, skel, 1);
    }

    // Pixel = (trunc x, trunc -y): lets a test read the plotted point off the image.
    static void identityPixels(Projection& p) {
        p.scale = 1;
        p.offsetX = 0;
        p.offsetY = 0;
    }

    // How many values the stream has given since it was seeded with seed.
    static int drawsSince(const RandomStream& random, std::uint64_t seed) {
        // Replays a fresh stream until its position meets that of random; k is then the number of
        // values drawn. The stream under test is not advanced. A wrong seed would normally end in
        // -1, after ten million values without a match.
        RandomStream fresh(seed);
        for (int k = 0; k < 10000000; ++k, fresh.next())
            if (fresh.position() == random.position())
                return k;
        return -1;
    }
};

} // namespace

TEST_F(PointIteratorTest, RandomDrawsShowWhenEachSystemRestarts) {
    // One draw per step chooses the map (Julia: one more for the sign of the root); a restart
    // costs two draws for the start point and one per warm-up step.
    const int restart = 2 + PointIterator::restartWarmUp;
    // Restarts come at the start of a call and after each thousandth point, even when it is the
    // last: 999 sinusoidal points cost one restart, 1000 cost two, and 3000 formula points cost 1
    // + 3 = 4. A call for 0 points still pays for the first.
    struct Case {
        SystemType type;
        int count;
        int draws;
    } cases[] = {
        {SystemType::linear, 2500, 2500},
        {SystemType::juliaLinear, 1500, 3000},
        {SystemType::sinusoidal, 0, restart},
        {SystemType::sinusoidal, 999, 999 + restart},
        {SystemType::sinusoidal, 1000, 1000 + 2 * restart},
        {SystemType::sinusoidal, 2500, 2500 + 3 * restart},
        {SystemType::formula, 1001, 1001 + 2 * restart},
        {SystemType::formula, 3000, 3000 + 4 * restart},
    };
    for (const Case& c : cases) {
        Skeleton skel;
        Projection p = projectionFor(skel, 40, 30);
        ImageDensity image(40, 30, false);
        PointIterator it;
        RandomStream random(99);
        it.iterate(skel, p, image, c.count, settingsFor(c.type), random);
        EXPECT_EQ(drawsSince(random, 99), c.draws)
            << "system " << static_cast<int>(c.type) << ", " << c.count << " points";
    }
}

TEST_F(PointIteratorTest, FormulaOrbitStartsAfreshEveryThousandPointsAfterUnplottedWarmUp) {
    IterationSettings settings = settingsFor(SystemType::formula);
    // The formulas are in prefix form: the first adds one to x, the second holds y at zero.
    settings.system.formulas = FormulaMap("+ x 1", "0", systemVariables);
    Skeleton skel(1);
    Projection p = projectionFor(skel, 10, 10);
    identityPixels(p);
    Recorder image(100000, 1);
    PointIterator it;
    RandomStream random(5);
    it.iterate(skel, p, image, 2500, settings, random);
    ASSERT_EQ(image.hits.size(), 2500u);
    // x grows by one per step from a start in [-1, 1): 30 warm-up steps, then the plotted run.
    for (int run = 0; run < 3; ++run) {
        // Runs begin at hits 0, 1000 and 2000, and the last is 500 long. Differences are taken
        // inside a run only, because a restart throws x back to about 30.
        int first = image.hits[run * 1000].x;
        EXPECT_GE(first, 29) << "run " << run;
        EXPECT_LE(first, 31) << "run " << run;
        int length = run < 2 ? 1000 : 500;
        for (int i = 1; i < length; ++i)
            ASSERT_EQ(image.hits[run * 1000 + i].x - image.hits[run * 1000 + i - 1].x, 1)
                << "run " << run << " point " << i;
    }
    EXPECT_EQ(image.hits[2499].y, 0);
}

TEST_F(PointIteratorTest, LinearPointCarriesOverBetweenCalls) {
    Skeleton skel;
    Projection p = projectionFor(skel, 80, 60);
    ImageDensity once(80, 60, true), twice(80, 60, true);
    PointIterator a, b;
    const IterationSettings settings = settingsFor(SystemType::linear);
    // Both streams share a seed. For 1500 + 2500 points in two calls to equal 4000 in one, the
    // point, its colour and the random stream must all continue where the first call stopped, with
    // no restart between.
    RandomStream first(11), second(11);
    a.iterate(skel, p, once, 4000, settings, first);
    b.iterate(skel, p, twice, 1500, settings, second);
    b.iterate(skel, p, twice, 2500, settings, second);
    EXPECT_EQ(a.pointX, b.pointX);
    EXPECT_EQ(a.pointY, b.pointY);
    EXPECT_EQ(a.pointColor, b.pointColor);
    // A colour image has four words per pixel, so this compares the colour data as well as the
    // hits.
    for (int i = 0; i < 4 * once.size; ++i)
        ASSERT_EQ(once.cells[i], twice.cells[i]) << "word " << i;
}

TEST_F(PointIteratorTest, FastImagePathsPlotWhatTheVirtualPathPlots) {
    for (SystemType type : {SystemType::linear, SystemType::sinusoidal, SystemType::juliaLinear,
                            SystemType::formula}) {
        const IterationSettings settings = settingsFor(type);
        Skeleton skel;
        Projection p1 = projectionFor(skel, 64, 48), p2 = p1;
        Recorder recorder(64, 48);
        ImageDensity density(64, 48, false);
        recorder.densityAnswer = 0;
        PointIterator a, b;
        RandomStream first(3), second(3);
        a.iterate(skel, p1, recorder, 3000, settings, first);
        if (type == SystemType::juliaLinear)
            continue; // the answers of density steer the orbit; checked separately
        b.iterate(skel, p2, density, 3000, settings, second);
        std::vector<int> counts(64 * 48, 0);
        // The recorder also keeps points that fall off the image, so they are filtered here; the
        // density image must have dropped the same ones for the counts to match.
        for (const auto& h : recorder.hits)
            if (h.x >= 0 && h.x < 64 && h.y >= 0 && h.y < 48)
                ++counts[h.x + 64 * h.y];
        for (int i = 0; i < density.size; ++i)
            ASSERT_EQ(density.hitsAt(i), counts[i]) << "system " << int(type) << " pixel " << i;
        EXPECT_EQ(a.pointX, b.pointX);
    }
}

TEST_F(PointIteratorTest, PseudoDensityImageReceivesThePoints) {
    Skeleton skel;
    Projection p = projectionFor(skel, 50, 40);
    ImagePseudoDensity image(50, 40, true);
    PointIterator it;
    RandomStream random(8);
    ASSERT_TRUE(image.isEmpty());
    it.iterate(skel, p, image, 5000, settingsFor(SystemType::linear), random);
    EXPECT_FALSE(image.isEmpty());
}

TEST_F(PointIteratorTest, JuliaStackSeesTheDensityBeforeThePointIsAdded) {
    // Every point falls on pixel (0, 0): the first finds 0 hits and is stacked, the second finds
    // 1 and takes the stacked point back, then the threshold rises once per point.
    Skeleton skel(1);
    Projection p = projectionFor(skel, 1, 1);
    p.scale = 0;
    p.offsetX = 0;
    p.offsetY = 0;
    ImageDensity image(1, 1, false);
    PointIterator it;
    it.pointX = 0.6f;
    it.pointY = 0.8f;
    RandomStream random(21);
    it.iterate(skel, p, image, 10, settingsFor(SystemType::juliaLinear), random);
    // The tenth point asks before it is added and finds the 9 hits of those before it, so the
    // count ends at 10 and the threshold at 9.
    EXPECT_EQ(image.hitsAt(0), 10);
    EXPECT_TRUE(p.juliaPoints.stackX.empty());
    EXPECT_EQ(p.juliaPoints.threshold, 9);
}

TEST_F(PointIteratorTest, JuliaPlotsThePixelReachedThenContinuesFromTheStackedPoint) {
    Skeleton skel(1); // z -> +-sqrt(z): the unit circle attracts
    Projection p = projectionFor(skel, 10, 10);
    identityPixels(p);
    p.juliaPoints.stackX.push_back(100);
    p.juliaPoints.stackY.push_back(100);
    Recorder image(400, 400);
    image.densityAnswer = 1000; // always above the threshold: pop while something is stacked
    PointIterator it;
    it.pointX = 1;
    it.pointY = 0;
    RandomStream random(2);
    it.iterate(skel, p, image, 2, settingsFor(SystemType::juliaLinear), random);
    ASSERT_EQ(image.hits.size(), 2u);
    ASSERT_EQ(image.densityQueries.size(), 2u);
    EXPECT_LE(std::abs(image.hits[0].x), 1) << "the pixel plotted is the one reached from (1, 0)";
    // The first step takes (100, 100) off the stack only after its own pixel is fixed, so the
    // density query and the plotted hit must both name the pixel reached from (1, 0).
    EXPECT_EQ(image.densityQueries[0], std::make_pair(image.hits[0].x, image.hits[0].y));
    // The second step starts from (100, 100): its root has modulus sqrt(100 sqrt 2) ~ 11.9.
    float x = it.pointX, y = it.pointY;
    EXPECT_NEAR(std::sqrt(x * x + y * y), std::sqrt(100 * std::sqrt(2.0f)), 0.01);
    EXPECT_TRUE(p.juliaPoints.stackX.empty());
}

TEST_F(PointIteratorTest, FrameAndWarmUpMoveTheCurrentPoint) {
    Skeleton skel;
    PointIterator it;
    MapSystem linear;
    RandomStream random(4);
    Framing f = it.frame(skel, 2000, linear, random);
    ASSERT_TRUE(f.built);
    EXPECT_GT(f.width, 0.5f);
    EXPECT_GE(it.pointX, f.minX);
    EXPECT_LE(it.pointX, f.maxX);
    float x = it.pointX;
    it.warmUp(skel, 5, linear, random);
    EXPECT_NE(it.pointX, x);
}

namespace {

// The loop as the engine describes it, one operation at a time: the step of the skeleton (its
// linear scan of the probabilities), project, the Julia stack, addPoint; sinusoidal and formula
// orbits restart every call and every thousand points. The colour is the running mean of the
// exact colour-map lookup, kept in doubles beside the image.
struct ReferenceLoop {
    // The referenced objects are borrowed and must outlive the loop. Plotting changes the
    // projection, which holds the current pixel and the Julia stack, so the loop under test needs
    // a copy of its own.
    const Skeleton& skel;
    Projection& p;
    ImageDensity& image;
    const IterationSettings& settings;
    std::vector<double> mean; // 3 per pixel
    float x = 0, y = 0, color = 0;

    ReferenceLoop(const Skeleton& skel, Projection& p, ImageDensity& image,
                  const IterationSettings& settings)
        : skel(skel), p(p), image(image), settings(settings), mean(3 * image.size, 0.0) {}

    void step(RandomStream& r) {
        // withSystemType turns the run-time type into a compile-time value, which stepAs needs as
        // its template argument. The step moves x, y and color in place and draws from r.
        withSystemType(settings.system.type, [&](auto t) {
            skel.stepAs<decltype(t)::value>(x, y, color, r, settings.system.formulas);
        });
    }
    // Draws x before y, then takes the warm-up steps without plotting them. The order and number
    // of draws must match the loop under test, or the two streams drift apart. color is not reset
    // and carries on into the warm-up.
    void restart(RandomStream& r) {
        x = static_cast<float>(r.signedUnit());
        y = static_cast<float>(r.signedUnit());
        for (int k = 0; k < PointIterator::restartWarmUp; ++k)
            step(r);
    }
    void plot(int count, RandomStream& r) {
        const SystemType type = settings.system.type;
        const bool restarts = type == SystemType::sinusoidal || type == SystemType::formula;
        if (restarts)
            restart(r);
        for (int i = 1; i <= count; ++i) {
            step(r);
            p.project(x, y);
            // project has already fixed the pixel, so the stack may replace x and y with the next
            // start without moving this hit. The density is read before addPoint, so the point
            // does not count itself.
            if (type == SystemType::juliaLinear)
                p.juliaPoints.step(x, y, image.density(p.pixelX, p.pixelY));
            image.addPoint(p.pixelX, p.pixelY);
            if (image.contains(p.pixelX, p.pixelY) && image.color) {
                const int index = p.pixelX + p.pixelY * image.width;
                const int h = image.hitsAt(index);
                float c[3];
                ColorLookup::search(settings.colours.stops(), color, c[0], c[1], c[2]);
                // h already includes the hit just added, so it is at least 1. With a mean of 0.2
                // after one hit and a new value of 0.8, h is 2 and the mean becomes (1 x 0.2 +
                // 0.8) / 2 = 0.5.
                for (int k = 0; k < 3; ++k)
                    mean[3 * index + k] = ((h - 1) * mean[3 * index + k] + c[k]) / h;
            }
            // No restart follows the last point: 2500 points restart before point 1 and after
            // points 1000 and 2000.
            if (restarts && i % PointIterator::restartInterval == 0 && i < count)
                restart(r);
        }
    }
};

// How the flat loop adds to a density image's cells: point by point, in prefetched batches (as
// chosen for cells that fit the caches or not), or point by point into byte counts folded into
// the cells at the end (grey render workers).
enum class Adding { direct, batches, lowCounts };

// Runs the flat loop through a sink in the chosen mode and completes the image. The low vector
// must live until fold has run. Hits may still wait in a batch or in byte counts when the loop
// ends, so drain and then fold come before the sink's largest count is copied to the image.
template <bool Colour>
void plotFlat(PointIterator& it, const Skeleton& skel, Projection& p, ImageDensity& image,
              int points, const IterationSettings& settings, RandomStream& r, Adding adding) {
    DensitySink<Colour> sink(image, settings.colours);
    sink.direct = adding != Adding::batches;
    std::vector<LowCount> low(static_cast<std::size_t>(image.size), LowCount{0});
    if constexpr (!Colour) {
        if (adding == Adding::lowCounts)
            sink.useLowCounts(low.data());
    }
    it.iterateWith(skel, p, sink, points, settings, r);
    sink.drain();
    if constexpr (!Colour)
        sink.fold();
    image.maxHits = static_cast<int>(sink.maxHits);
}

// Seeding first makes the same number of maps give the same skeleton on each call, so a failing
// case can be repeated.
Skeleton randomSkeleton(int maps) {
    Random::seed(17);
    Skeleton s(maps);
    s.randomize();
    return s;
}

} // namespace

TEST_F(PointIteratorTest, FlatLoopCountsTheHitsOfTheReferenceLoop) {
    Skeleton framed;
    framed.functions[0] = Function(0.8f, 0.3f, -0.3f, 0.8f, 0.05f, -0.02f);
    struct Case {
        const char* name;
        Skeleton skel;
        SystemType type;
        int points;
    } cases[] = {
        {"dragon", Skeleton(), SystemType::linear, 20000},
        {"general frame", framed, SystemType::linear, 20000},
        {"16 maps", randomSkeleton(16), SystemType::linear, 20000},
        {"64 maps", randomSkeleton(64), SystemType::linear, 20000},
        {"sinusoidal", Skeleton(), SystemType::sinusoidal, 2500},
        {"formula", Skeleton(), SystemType::formula, 2500},
        {"julia", Skeleton(), SystemType::juliaLinear, 20000},
    };
    for (Case& c : cases)
        for (bool colour : {false, true})
            for (Adding adding : {Adding::direct, Adding::batches, Adding::lowCounts}) {
                if (colour && adding == Adding::lowCounts)
                    continue;
                SCOPED_TRACE(std::string(colour ? "colour, " : "grey, ") +
                             (adding == Adding::direct    ? "point by point"
                              : adding == Adding::batches ? "in batches"
                                                          : "in byte counts"));
                const IterationSettings settings = settingsFor(c.type);
                RandomStream framing(5);
                PointIterator it;
                // Framing leaves the iterator on a point of the orbit. The reference copies that
                // point and its colour below, and the projection is copied before either loop
                // changes it.
                Framing f = it.frame(c.skel, 5000, settings.system, framing);
                Projection p1(f, 64, 48, c.skel, 1), p2 = p1;
                ImageDensity flat(64, 48, colour), reference(64, 48, colour);
                ReferenceLoop ref(c.skel, p2, reference, settings);
                ref.x = it.pointX, ref.y = it.pointY, ref.color = it.pointColor;
                const float colourBefore = it.pointColor;
                RandomStream a(9), b(9);
                if (colour)
                    plotFlat<true>(it, c.skel, p1, flat, c.points, settings, a, adding);
                else
                    plotFlat<false>(it, c.skel, p1, flat, c.points, settings, a, adding);
                ref.plot(c.points, b);
                int lit = 0;
                for (int i = 0; i < flat.size; ++i) {
                    ASSERT_EQ(flat.hitsAt(i), reference.hitsAt(i)) << c.name << ", pixel " << i;
                    lit += flat.hitsAt(i) > 0;
                }
                // Guards against two nearly empty images passing as equal: more than 50 of the 64
                // x 48 = 3072 pixels must be hit.
                EXPECT_GT(lit, 50) << c.name;
                EXPECT_EQ(flat.maxHits, reference.maxHits) << c.name;
                EXPECT_EQ(it.pointX, ref.x) << c.name;
                // A grey run of linear maps leaves the colour coordinate alone: nothing reads it.
                if (colour || c.type != SystemType::linear)
                    EXPECT_EQ(it.pointColor, ref.color) << c.name;
                else
                    EXPECT_EQ(it.pointColor, colourBefore) << c.name;
                EXPECT_EQ(a.position(), b.position()) << c.name << ": the same random draws";
            }
}

TEST_F(PointIteratorTest, ColoursStayWithinOneLevelOfTheRunningMean) {
    const std::string povRay = "color_map {\n [0.0 color rgbt <0.1, 0.9, 0.3, 0>]\n"
                               " [0.4 color rgbt <1.0, 0.2, 0.6, 0>]\n"
                               " [0.45 color rgbt <0.0, 0.5, 1.0, 0>]\n"
                               " [1.0 color rgbt <0.7, 0.7, 0.0, 0>]\n}\n";
    std::vector<std::pair<std::string, std::vector<ColorStop>>> maps;
    for (int id : {0, -1, 1, 2, 3, 4, 5})
        maps.emplace_back("built-in " + std::to_string(id), BuiltinColorMaps::stops(id));
    maps.emplace_back("POV-Ray", PovRayColorMap::read(povRay));
    for (bool black : {true, false})
        for (Adding adding : {Adding::direct, Adding::batches})
            for (const auto& [name, stops] : maps) {
                SCOPED_TRACE(adding == Adding::direct ? "point by point" : "in batches");
                // The background is program-wide state, so it is set for each case before the
                // images are made, repeated in the settings the loop reads, and put back to black
                // at the end so that later tests do not inherit white.
                ImageGray::setBlackBackground(black);
                IterationSettings settings = settingsFor(SystemType::linear);
                settings.colours = ColorTable(stops);
                settings.blackBackground = black;
                Skeleton skel = randomSkeleton(5);
                RandomStream framing(3);
                PointIterator it;
                Framing f = it.frame(skel, 5000, settings.system, framing);
                Projection p1(f, 40, 30, skel, 1), p2 = p1;
                ImageDensity flat(40, 30, true), reference(40, 30, true);
                ReferenceLoop ref(skel, p2, reference, settings);
                ref.x = it.pointX, ref.y = it.pointY, ref.color = it.pointColor;
                RandomStream a(4), b(4);
                // 300000 points over 40 x 30 = 1200 pixels average up to 250 hits each, which
                // gives rounding errors in a stored running mean room to build up.
                plotFlat<true>(it, skel, p1, flat, 300000, settings, a, adding);
                ref.plot(300000, b);
                flat.draw();
                int worst = 0;
                for (int i = 0; i < flat.size; ++i) {
                    // level is the distance of the grey from the background. With a mean of 0.25,
                    // a grey of 200 on black gives 200 x 0.25 = 50; a grey of 55 on white also has
                    // level 200 and gives 255 - 0.75 x 200 = 105.
                    const int level = black ? flat.gray[i] : 255 - flat.gray[i];
                    if (flat.hitsAt(i) == 0)
                        continue;
                    for (int k = 0; k < 3; ++k) {
                        const double m = ref.mean[3 * i + k];
                        const int expected = Image::toByte(
                            static_cast<float>(black ? level * m : 255 - (1 - m) * level));
                        worst = std::max(worst, std::abs(flat.rgb[3 * i + k] - expected));
                    }
                }
                EXPECT_LE(worst, 1) << name << (black ? " on black" : " on white");
            }
    ImageGray::setBlackBackground(true);
}

// Byte counts carry into their cells each time they wrap around; folding adds what is left and
// the largest count, up to the hit limit.
TEST(DensitySinkTest, ByteCountsCarryAndFoldIntoTheCells) {
    ImageDensity image(3, 1, false);
    // Starts 300 below the limit, so the 600 hits added below must end at it and not run past.
    image.cells[2] = static_cast<std::uint32_t>(hitLimit) - 300;
    const ColorTable table;
    DensitySink<false> sink(image, table);
    LowCount low[3] = {};
    sink.useLowCounts(low);
    // A byte wraps after 256 hits: 700 = 2 x 256 + 188, so 512 reach the cell during the loop and
    // fold brings the other 188. Pixel 1 never wraps, and its single hit arrives with fold alone.
    for (int k = 0; k < 700; ++k)
        sink.addLow(0);
    sink.addLow(1);
    for (int k = 0; k < 600; ++k)
        sink.addLow(2);
    EXPECT_EQ(image.cells[0], 512u); // two carries; 188 still in the byte
    sink.fold();
    EXPECT_EQ(image.cells[0], 700u);
    EXPECT_EQ(image.cells[1], 1u);
    EXPECT_EQ(image.cells[2], static_cast<std::uint32_t>(hitLimit));
    EXPECT_EQ(sink.maxHits, static_cast<std::uint32_t>(hitLimit));
    // fold also clears the byte counts, so no hit is left that a second fold could add again.
    for (LowCount count : low)
        EXPECT_EQ(static_cast<int>(count), 0);
}
