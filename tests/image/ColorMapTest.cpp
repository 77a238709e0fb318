/*
 * Checks how a colour coordinate becomes a colour, from the stops of a map to the bytes and means
 * of an image. Most of the tests work on the program-wide colorMap: they fill it through
 * setColorMap or readColorMap, or assign it directly and then call Image::colorMapChanged. They
 * then compare Image::lookupColor with colours worked out by hand or with the plain
 * ColorLookup::search. The built-in stop lists are also checked on their own, without touching the
 * current map.
 */
#include "BuiltinColorMaps.h"
#include "ColorLookup.h"
#include "Image.h"
#include "ImageDensity.h"
#include "ImageTestSupport.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {
struct Rgb {
    float r, g, b;
};

// Starts from -1 in each component, so a lookup that left its outputs untouched could not pass for
// black.
Rgb lookup(float t) {
    Rgb c{-1, -1, -1};
    Image::lookupColor(t, c.r, c.g, c.b);
    return c;
}

// Stricter than ==: 0.0 and -0.0 count as different, while any two NaNs count as the same whatever
// their bits.
bool sameBits(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

using ColorMapTest = ImageSettingsTest;
} // namespace

// The map runs from (1, 1, 0) at 0 to (0, 0.5, 1) at 1. At 0.25 red is 1 - 0.25 = 0.75, green 1 -
// 0.5 * 0.25 = 0.875 and blue 0.25. Both ends belong to the map, but the next float above 1 is
// already outside, and outside coordinates and NaN give black.
TEST_F(ColorMapTest, FastLookups) {
    Image::setColorMap(-1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float t;
        Rgb expected;
    } cases[] = {
        {0.25f, {0.75f, 0.875f, 0.25f}},
        {0, {1, 1, 0}},
        {1, {0, 0.5f, 1}},
        {0.5f, {0.5f, 0.75f, 0.5f}},
        {1.2f, {0, 0, 0}},
        {-0.1f, {0, 0, 0}},
        {nan, {0, 0, 0}},
        {1.0000001f, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Rgb found = lookup(c.t);
        EXPECT_EQ(found.r, c.expected.r) << c.t;
        EXPECT_EQ(found.g, c.expected.g) << c.t;
        EXPECT_EQ(found.b, c.expected.b) << c.t;
    }
}

// One stop makes no interval, so even a coordinate exactly on a white stop gives black. The sum
// tells this from an untouched result, which would add up to -3.
TEST_F(ColorMapTest, FewerThanTwoStopsGiveBlack) {
    for (size_t count : {0u, 1u}) {
        colorMap.assign(count, ColorStop{0.5f, 1, 1, 1});
        Image::colorMapChanged();
        const Rgb found = lookup(0.5f);
        EXPECT_EQ(found.r + found.g + found.b, 0.0f) << count;
    }
}

// The ids -1 and 6, on either side of the range 0 to 5, both give the Fast map.
TEST(BuiltinColorMaps, Stops) {
    const struct {
        int id;
        const char* label;
        size_t count;
        ColorStop first, last;
    } cases[] = {
        {0, "Autumn", 4, {0, 0, 0.595f, 1}, {1, 0.915f, 0, 0.058f}},
        {-1, "Fast", 2, {0, 1, 1, 0}, {1, 0, 0.5f, 1}},
        {6, "Fast", 2, {0, 1, 1, 0}, {1, 0, 0.5f, 1}},
        {1, "CMY", 4, {0, 0, 1, 1}, {1, 0, 1, 1}},
        {2, "RGB", 4, {0, 1, 0, 0}, {1, 1, 0, 0}},
        {3, "Light CMY", 4, {0, 0.5f, 1, 1}, {1, 0.5f, 1, 1}},
        {4, "Dark", 4, {0, 0, 0.32f, 0}, {1, 0, 0, 0.47f}},
        {5, "Rich", 29, {0, 0.459018f, 0.815603f, 0.242469f}, {1, 0.459018f, 0.815603f, 0.242469f}},
    };
    for (const auto& c : cases) {
        const std::vector<ColorStop> stops = BuiltinColorMaps::stops(c.id);
        // Ends the test on a wrong count, since front and back below need a list that is not
        // empty.
        ASSERT_EQ(stops.size(), c.count) << c.label;
        for (const auto& [stop, expected] :
             {std::pair{stops.front(), c.first}, {stops.back(), c.last}}) {
            EXPECT_EQ(stop.position, expected.position) << c.label;
            EXPECT_EQ(stop.red, expected.red) << c.label;
            EXPECT_EQ(stop.green, expected.green) << c.label;
            EXPECT_EQ(stop.blue, expected.blue) << c.label;
        }
    }
    const std::vector<ColorStop> cmy = BuiltinColorMaps::stops(1);
    EXPECT_EQ(cmy[1].position, 0.333333f);
    EXPECT_EQ(cmy[2].position, 0.666667f);
    const std::vector<ColorStop> rich = BuiltinColorMaps::stops(5);
    // The 29 stops leave 28 equal steps, so stop 7 lies at 0.25. The tolerance allows for
    // positions that are rounded.
    for (int k = 0; k < 29; ++k)
        EXPECT_NEAR(rich[k].position, k / 28.0, 1e-6) << k;
    EXPECT_EQ(rich[6].blue, 1.0f);
    EXPECT_EQ(rich[24].blue, 0.0f);
}

// The grid must give exactly what the search from the first stop gives, for every map.
TEST_F(ColorMapTest, GridAgreesWithTheSearch) {
    // A map with what the lookup should report about itself once built for it. Maps that are not
    // gridded are compared with the search as well.
    struct Case {
        std::vector<ColorStop> stops;
        bool gridded, singleStep;
    };
    std::vector<Case> maps;
    for (int id = -1; id <= 5; ++id)
        maps.push_back({BuiltinColorMaps::stops(id), true, true});
    // Two stops at 0.5 make a hard step: the grid is still used, but no longer with a single step.
    maps.push_back(
        {{{0.2f, 1, 0, 0}, {0.5f, 0, 1, 0}, {0.5f, 0, 0, 1}, {0.9f, 1, 1, 1}}, true, false});
    maps.push_back({{{0.5f, 1, 0, 0}, {0.5f, 0, 1, 0}, {0.7f, 0, 0, 1}}, true, false});
    // The gap of 0.0001 between the middle stops is tiny against a range of 1000, so here too a
    // single step is not enough.
    maps.push_back(
        {{{0, 1, 0, 0}, {0.001f, 0, 1, 0}, {0.0011f, 1, 1, 0}, {1000, 0, 0, 1}}, true, false});
    // The first gap is again 0.001, but over a range of 1 instead of 1000, and the single step
    // holds.
    maps.push_back({{{0, 1, 0, 0}, {0.001f, 0, 1, 0}, {0.5f, 1, 1, 0}, {1, 0, 0, 1}}, true, true});
    // Positions need not lie within 0 to 1.
    maps.push_back({{{-3, 1, 0, 0}, {-1, 0, 1, 0}, {2, 0, 0, 1}, {2.5f, 1, 1, 1}}, true, true});
    // Falling positions rule out the grid.
    maps.push_back({{{0.8f, 1, 0, 0}, {0.2f, 0, 1, 0}, {0.9f, 0, 0, 1}}, false, false});
    // All stops at one position leave a range of zero width, which cannot be gridded either.
    maps.push_back({std::vector<ColorStop>(3, ColorStop{0.3f, 1, 0, 0}), false, false});
    // The fixed seed repeats the same coordinates on each run, so a reported map and coordinate
    // can be tried again.
    std::mt19937 random(7);
    for (size_t m = 0; m < maps.size(); ++m) {
        colorMap = maps[m].stops;
        Image::colorMapChanged();
        EXPECT_EQ(ColorLookup::shared().gridded(), maps[m].gridded) << "map " << m;
        EXPECT_EQ(ColorLookup::shared().singleStep(), maps[m].singleStep) << "map " << m;
        std::vector<float> ts;
        // The interval changes at the stops, so each position is tried together with the floats
        // just below and just above it.
        for (const ColorStop& s : colorMap)
            for (float t :
                 {s.position, std::nextafter(s.position, -1e9f), std::nextafter(s.position, 1e9f)})
                ts.push_back(t);
        // Reaches past both ends of every map above, from -3 to 1000. Alone it would put only
        // about 20 of 20000 coordinates between 0 and 1, so every other one is drawn from the
        // narrow range below.
        std::uniform_real_distribution<float> spread(-4, 1001);
        std::uniform_real_distribution<float> unit(-0.1f, 1.1f);
        for (int i = 0; i < 20000; ++i)
            ts.push_back(i % 2 ? unit(random) : spread(random));
        for (float t : ts) {
            Rgb fast, slow;
            Image::lookupColor(t, fast.r, fast.g, fast.b);
            ColorLookup::search(colorMap, t, slow.r, slow.g, slow.b);
            ASSERT_TRUE(sameBits(fast.r, slow.r) && sameBits(fast.g, slow.g) &&
                        sameBits(fast.b, slow.b))
                << "map " << m << " t " << t;
        }
    }
}

// The map is replaced without a call to colorMapChanged, and the lookup must notice by itself
// instead of using what it built for the 29 stops of map 5. On the new ramp from black to white,
// 0.25 gives 0.25.
TEST_F(ColorMapTest, DirectlyReplacedMapIsStillFollowed) {
    Image::setColorMap(5);
    colorMap = {{0, 0, 0, 0}, {1, 1, 1, 1}};
    const Rgb found = lookup(0.25f);
    EXPECT_EQ(found.r, 0.25f);
}

// Values after the third colour component are dropped. An item with fewer than three components,
// without its closing > or without its closing bracket is skipped, and the other items are kept.
// Stops stay in text order, even when their positions are not rising. Numbers are read as far as
// they go, so .25x gives 0.25, and components outside 0 to 1 are kept. A space before the position
// makes it read as 0.
TEST_F(ColorMapTest, PovRayItems) {
    const struct {
        const char* text;
        std::vector<ColorStop> expected;
    } cases[] = {
        {"[0.5 color rgbt <1.0, 0.5, 0.25, 0.0>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 color rgbf <1.0, 0.5, 0.25, 0.0>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 color rgb <1.0, 0.5, 0.25>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 colour rgb <1.0, 0.5, 0.25>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 rgb <1.0,0.5,0.25>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 color rgbft <1.0, 0.5, 0.25, 0.1, 0.2>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 color rgb <1.0, 0.5, 0.25>, ]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 color rgbt <1.0,0.5,0.25,0.0>]", {{0.5f, 1, 0.5f, 0.25f}}},
        {"[0.5 color rgb <1.0, 0.5>]", {}},
        {"[0.5 color rgb <1.0, 0.5, 0.25]", {}},
        {"[0.5 color red 1.0]", {}},
        {"[0.2 color rgb <1, 0, 0>] [0.8 color rgbt <0, 0, 1, 0>] [0.5 color rgb <0, 1, 0>]",
         {{0.2f, 1, 0, 0}, {0.8f, 0, 0, 1}, {0.5f, 0, 1, 0}}},
        {"[ 0.5 color rgbt <1.0, 0.5, 0.25, 0.0>]", {{0, 1, 0.5f, 0.25f}}},
        {"[5e-1 color rgbt <-1, 2.5e0, .25x, 0>]", {{0.5f, -1, 2.5f, 0.25f}}},
        {"[0.9 color rgbt <0, 0, 1, 0>] [0.1 color rgbt <1, 0, 0, 0>] [0.5 color",
         {{0.9f, 0, 0, 1}, {0.1f, 1, 0, 0}}},
        {"color_map {\n}\n", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        Image::readColorMap(c.text);
        // Ends the test on a wrong count, because the loop below indexes colorMap by the expected
        // size.
        ASSERT_EQ(colorMap.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(colorMap[i].position, c.expected[i].position) << c.text;
            EXPECT_EQ(colorMap[i].red, c.expected[i].red) << c.text;
            EXPECT_EQ(colorMap[i].green, c.expected[i].green) << c.text;
            EXPECT_EQ(colorMap[i].blue, c.expected[i].blue) << c.text;
        }
    }
}

// The coordinate 0.75 lies halfway between green at 0.5 and blue at 1, which gives (0, 0.5, 0.5).
// Half of 255 is 127.5, and the byte stored is 127.
TEST_F(ColorMapTest, PovRayMapFileColoursThePoints) {
    Image::readColorMap("// a map\ncolor_map {\n"
                        "    [0.0 color rgbt <1.0, 0.0, 0.0, 0.0>]\n"
                        "    [0.5 color rgbt <0.0, 1.0, 0.0, 0.0>]\n"
                        "    [1.0 color rgbt <0.0, 0.0, 1.0, 0.0>]\n"
                        "}\n");
    ASSERT_EQ(colorMap.size(), 3u);
    Image image(2, 1, true);
    image.addColor(0, 0, 0.75f);
    EXPECT_EQ(image.rgb[0], 0);
    EXPECT_EQ(image.rgb[1], 127);
    EXPECT_EQ(image.rgb[2], 127);
}

// A hard step in a map is two stops at one position; a colour coordinate exactly there (the
// chaos game starts at 0) must still get a colour, or the pixel's running mean stays NaN.
TEST_F(ColorMapTest, TwoStopsAtOnePositionGiveTheFirstColour) {
    // The shared position comes first, in the middle of a comparison with a later stop, as the
    // whole map, and last in a map with falling positions. In each case the earlier of the two
    // stops, the red one, gives the colour.
    const struct {
        std::vector<ColorStop> stops;
        float t;
        Rgb expected;
    } cases[] = {
        {{{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}}, 0, {1, 0, 0}},
        {{{0.5f, 1, 0, 0}, {0.5f, 0, 1, 0}, {0.7f, 0, 0, 1}}, 0.5f, {1, 0, 0}},
        {{{0.3f, 1, 0, 0}, {0.3f, 0, 1, 0}}, 0.3f, {1, 0, 0}},
        {{{0.8f, 1, 1, 1}, {0.2f, 1, 0, 0}, {0.2f, 0, 1, 0}}, 0.2f, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        colorMap = c.stops;
        Image::colorMapChanged();
        const Rgb found = lookup(c.t);
        EXPECT_EQ(found.r, c.expected.r) << c.t;
        EXPECT_EQ(found.g, c.expected.g) << c.t;
        EXPECT_EQ(found.b, c.expected.b) << c.t;
    }
    // Back to the first map, where 0 is the hard step and gives red, and 1 gives blue. One point
    // of each in the same pixel makes the mean (0.5, 0, 0.5); a NaN from the first point would
    // survive the second.
    colorMap = cases[0].stops;
    Image::colorMapChanged();
    ImageDensity image(1, 1, true);
    for (float t : {0.0f, 1.0f}) {
        image.addPoint(0, 0);
        image.addColor(0, 0, t);
    }
    image.draw();
    float r, g, b;
    image.meanColor(0, r, g, b);
    EXPECT_FALSE(std::isnan(r));
    EXPECT_EQ(r, 0.5f);
    EXPECT_EQ(b, 0.5f);
}
