/*
 * Checks images that count hits per pixel and turn the counts into grey levels and colours. Points
 * and colours are first collected in the cells; draw, updateRows or updateLevels then convert them
 * to gray and rgb on a scale set by the largest count, maxHits. Code that writes cells directly
 * must therefore bring maxHits up to date before converting. Merged and range-wise results are
 * compared with whole images, and failed allocations are provoked in child processes.
 */
#include "ImageDensity.h"
#include "ImageTestSupport.h"
#include "Random.h"

#include <cmath>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {
class ImageDensityTest : public ImageSettingsTest {
protected:
    // Grey images take the addColor call too, without any change to their counts, so one helper
    // serves both kinds.
    static void hit(ImageDensity& image, int x, int y, int times, float t = 0) {
        for (int i = 0; i < times; ++i) {
            image.addPoint(x, y);
            image.addColor(x, y, t);
        }
    }
    // Gives component k (0 red, 1 green, 2 blue) of pixel p the mean value.
    static void setMean(ImageDensity& image, int p, int k, float value) {
        // Only valid for a colour image, whose pixels take four words each: the count, then the
        // three colour sums.
        std::uint32_t* cell = image.cells + 4 * p;
        // The sum is in units of 1/255 over all hits, so a mean of 0.5 with two hits is stored as
        // 255. The pixel needs its hits first: with a count of 0 the sum would be 0 whatever the
        // value.
        cell[1 + k] = static_cast<std::uint32_t>(std::lround(value * 255 * cell[0]));
    }
    static float mean(const ImageDensity& image, int p, int k) {
        float c[3];
        image.meanColor(p, c[0], c[1], c[2]);
        return c[k];
    }
};
} // namespace

TEST_F(ImageDensityTest, CountsAndTheirLevels) {
    const struct {
        int maxHits, count, level;
    } cases[] = {
        {2, 1, 0}, {2, 2, 161}, {100, 100, 255}, {100, 10, 128}, {100, 1, 0}, {1, 1, 0},
    };
    // Pixel 0 sets the maximum and pixel 1 is measured against it. Levels follow the logarithm of
    // the count: 10 of 100 is half the scale, 127.5, rounded to 128, and a single hit stays at 0.
    // A maximum of 2 reaches only 161.
    for (const auto& c : cases) {
        ImageDensity image(2, 1, false);
        hit(image, 0, 0, c.maxHits);
        hit(image, 1, 0, c.count);
        image.draw();
        EXPECT_EQ(image.maxHits, c.maxHits);
        EXPECT_EQ(image.gray[1], c.level) << "count " << c.count << " of " << c.maxHits;
    }
}

TEST_F(ImageDensityTest, PointsOutsideAreIgnored) {
    ImageDensity image(3, 2, false);
    // Each coordinate needs its own check: in a row of 3, (3, 0) would otherwise fall on index 3,
    // which is pixel (0, 1).
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-5, 9}})
        image.addPoint(x, y);
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.maxHits, 0);
    hit(image, 2, 1, 3);
    EXPECT_EQ(image.density(2, 1), 3);
    EXPECT_EQ(image.density(3, 1), 0);
    EXPECT_EQ(image.density(0, 0), 0);
    EXPECT_FALSE(image.isEmpty());
}

TEST_F(ImageDensityTest, NoHitsDrawNothing) {
    ImageDensity image(3, 2, true);
    image.draw();
    EXPECT_TRUE(image.Image::isEmpty());
    EXPECT_EQ(image.rgb[0], 0);
}

TEST_F(ImageDensityTest, CountsStopAtTheHitLimit) {
    ImageDensity image(2, 1, false);
    // The count is planted just below the limit, as over two billion calls would be needed to get
    // there. The first point fills it to one less than INT_MAX; the second must change neither the
    // count nor maxHits.
    image.cells[0] = hitLimit - 1;
    image.maxHits = hitLimit - 1;
    image.addPoint(0, 0);
    EXPECT_EQ(image.hitsAt(0), hitLimit);
    EXPECT_EQ(image.maxHits, hitLimit);
    image.addPoint(0, 0);
    EXPECT_EQ(image.hitsAt(0), hitLimit);
    EXPECT_EQ(image.maxHits, 2147483646);
    image.draw();
    EXPECT_EQ(image.gray[0], 255);
}

TEST_F(ImageDensityTest, LevelsOnlyRiseOnBlack) {
    ImageDensity image(2, 1, true);
    hit(image, 0, 0, 2);
    image.draw();
    ASSERT_EQ(image.gray[0], 161);
    const unsigned char red = image.rgb[0];
    setMean(image, 0, 0, 0.5f);
    // Against a maximum of 1000, two hits would give only about 26 of 255. On black a redraw keeps
    // the higher level 161, and a pixel whose level does not rise keeps its colour too, so the
    // changed red mean does not show.
    hit(image, 1, 0, 1000);
    image.draw();
    EXPECT_EQ(image.gray[0], 161);
    EXPECT_EQ(image.rgb[0], red);
    EXPECT_EQ(image.gray[1], 255);
}

TEST_F(ImageDensityTest, ColoursOnBothBackgrounds) {
    Image::setColorMap(-1);
    for (const bool black : {true, false}) {
        ImageGray::setBlackBackground(black);
        ImageDensity image(2, 1, true);
        hit(image, 0, 0, 2, 0.0f); // Fast at 0: (1, 1, 0)
        image.draw();
        // On black, level 161 scales the colour. On white the grey is 255 - 161 = 94 and each
        // component adds its share of the remaining 161, so blue at 0 stays 94 and red at 1
        // reaches 255.
        const unsigned char expected[2][3] = {{161, 161, 0}, {255, 255, 94}};
        EXPECT_EQ(image.gray[0], black ? 161 : 94);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(image.rgb[k], expected[black ? 0 : 1][k]) << k;
        // A blue mean of 0.5 makes 94 + 80.5 on white, cut to 174. On black the level has not
        // risen, so the old blue of 0 stays.
        setMean(image, 0, 2, 0.5f);
        image.draw();
        EXPECT_EQ(image.rgb[2], black ? 0 : 174) << "white recomputes every hit pixel";
    }
}

TEST_F(ImageDensityTest, GreyLevelsOnWhite) {
    ImageGray::setBlackBackground(false);
    ImageDensity image(3, 1, false);
    EXPECT_EQ(image.gray[0], 255);
    hit(image, 0, 0, 2);
    hit(image, 1, 0, 1);
    image.draw();
    EXPECT_EQ(image.gray[0], 94);
    EXPECT_EQ(image.gray[1], 255);
    EXPECT_EQ(image.gray[2], 255);
}

TEST_F(ImageDensityTest, ColourIsTheMeanOfThePoints) {
    Image::setColorMap(-1);
    ImageDensity image(1, 1, true);
    hit(image, 0, 0, 1, 0.0f);
    // One point of (1, 1, 0) and three of (0, 0.5, 1): green is (1 + 3 * 0.5) / 4 = 0.625.
    hit(image, 0, 0, 3, 1.0f);
    // The sums hold bytes: the mean is exact to half a level of 255.
    const float expected[3] = {0.25f, 0.625f, 0.75f};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(mean(image, 0, k), expected[k], 0.5 / 255) << k;
}

TEST_F(ImageDensityTest, ClearForgetsEverything) {
    ImageDensity image(2, 2, true);
    hit(image, 1, 1, 5, 0.5f);
    image.draw();
    image.clear();
    EXPECT_TRUE(image.isEmpty());
    EXPECT_EQ(image.maxHits, 0);
    EXPECT_EQ(image.gray[3], 0);
    EXPECT_EQ(image.rgb[9], 0);
    // The mean of a pixel without hits is 0, so its count must not be used as a divisor.
    EXPECT_EQ(mean(image, 3, 0), 0.0f);
}

TEST_F(ImageDensityTest, MergeEqualsOneImageFedAllPoints) {
    Image::setColorMap(5);
    Random::seed(42);
    ImageDensity first(10, 10, true), second(10, 10, true), whole(10, 10, true);
    for (int i = 0; i < 20000; ++i) {
        const int x = static_cast<int>(Random::unit() * Random::unit() * 10);
        const int y = static_cast<int>(Random::unit() * 10);
        const float t = static_cast<float>(Random::unit());
        ImageDensity& part = i % 3 ? first : second;
        part.addPoint(x, y);
        part.addColor(x, y, t);
        whole.addPoint(x, y);
        whole.addColor(x, y, t);
    }
    ASSERT_TRUE(first.merge(second));
    EXPECT_EQ(first.maxHits, whole.maxHits);
    for (int p = 0; p < 100; ++p) {
        // The sums are integers, so the order of adding does not matter and equality can be exact.
        for (int k = 0; k < 4; ++k)
            ASSERT_EQ(first.cells[4 * p + k], whole.cells[4 * p + k]) << p << " word " << k;
    }
    first.draw();
    whole.draw();
    for (int p = 0; p < 100; ++p)
        EXPECT_EQ(first.gray[p], whole.gray[p]);
}

// Parallel renders merge and convert an image in ranges on separate threads: ranges that cover
// the image must give exactly what the whole-image merge and conversion give.
TEST_F(ImageDensityTest, MergeAndConversionByRangesEqualTheWhole) {
    Image::setColorMap(5);
    Random::seed(9);
    for (bool colour : {false, true}) {
        ImageDensity ranged(7, 5, colour), whole(7, 5, colour), other(7, 5, colour);
        for (int i = 0; i < 5000; ++i) {
            const int x = static_cast<int>(Random::unit() * Random::unit() * 7);
            const int y = static_cast<int>(Random::unit() * 5);
            const float t = static_cast<float>(Random::unit());
            for (ImageDensity* image : {i % 2 ? &ranged : &other, &whole}) {
                image->addPoint(x, y);
                image->addColor(x, y, t);
            }
        }
        // the second range holds the largest count
        whole.cells[20 * whole.stride] += 900;
        other.cells[20 * other.stride] += 900;
        int top = 0;
        // Ranges are half-open and count pixels, of which there are 35; the last range lies past
        // the end and must add nothing. mergeCells returns the largest merged count of its range.
        for (auto [from, to] : {std::pair{0, 13}, std::pair{13, 35}, std::pair{35, 99}})
            top = std::max(top, ranged.mergeCells(other.cells, from, to));
        whole.refreshMaxHits();
        EXPECT_EQ(top, whole.maxHits) << colour;
        EXPECT_EQ(ranged.mergeCells(other.cells, 0, 0), 0);
        // The levels depend on the maximum of the whole image, so all ranges are merged before any
        // row is converted.
        ranged.maxHits = top;
        for (int w = 0; w < 35 * whole.stride; ++w)
            ASSERT_EQ(ranged.cells[w], whole.cells[w]) << colour << " word " << w;
        ranged.updateRows(0, 2);
        ranged.updateRows(2, 5);
        whole.updateLevels();
        for (int p = 0; p < 35; ++p) {
            EXPECT_EQ(ranged.gray[p], whole.gray[p]) << colour << " pixel " << p;
            for (int k = 0; colour && k < 3; ++k)
                EXPECT_EQ(ranged.rgb[3 * p + k], whole.rgb[3 * p + k]) << p;
        }
    }
}

TEST_F(ImageDensityTest, MergeCapsAndRefusesOtherImages) {
    ImageDensity image(2, 1, false), other(2, 1, false);
    // The sum would be hitLimit + 4 and is capped. The cells are written without touching maxHits,
    // so merge has to work the maximum out from the merged counts.
    image.cells[0] = hitLimit - 1;
    other.cells[0] = 5;
    other.cells[1] = 3;
    ASSERT_TRUE(image.merge(other));
    EXPECT_EQ(image.hitsAt(0), hitLimit);
    EXPECT_EQ(image.hitsAt(1), 3);
    EXPECT_EQ(image.maxHits, hitLimit);
    ImageDensity wider(3, 1, false), colour(2, 1, true);
    EXPECT_FALSE(image.merge(wider));
    EXPECT_FALSE(image.merge(colour));
    EXPECT_EQ(image.hitsAt(1), 3);
}

namespace {
// Limits the address space to what the process uses now plus the given number of bytes.
[[maybe_unused]] void limitAddressSpace(long long extra) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + extra;
    // The hard limit is lowered too, and an unprivileged process cannot raise it again, so this
    // belongs in the child process of a death test only.
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_AS, &bound);
}
} // namespace

TEST(ImageAllocationDeathTest, FailedAllocationsNameTheConstructor) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#else
    const long long mega = 1 << 20;
    // Only the child process gets the limit. The 64 MB of grey levels fit into 150 MiB, but the
    // cells need 8000 * 8000 * 4 = 256000000 bytes.
    EXPECT_EXIT((limitAddressSpace(150 * mega), ImageDensity(8000, 8000, false)),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "calloc of 256000000 B failed in "
                "ImageDensity::ImageDensity\\(int,int,int,int,int,bool\\)!");
    EXPECT_EXIT((limitAddressSpace(150 * mega), Image(8000, 8000, true)),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "Calloc failed in ImageGray::ImageGray\\(int,int,bool\\)!");
    // Grey and RGB bytes together take 256 MB, too much for 150 MiB but not for 400, so the
    // failure moves on to the allocation in Image.
    EXPECT_EXIT((limitAddressSpace(400 * mega), Image(8000, 8000, true)),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "Calloc failed in Image::Image\\(int,int,bool\\)!");
#endif
}

// A large image shows a window-sized part of itself: drawing converts that part alone (it is
// drawn for every frame), writing converts the whole image once.
TEST_F(ImageDensityTest, DrawingConvertsTheShownPartAndUpdatingTheWhole) {
    const struct {
        int viewWidth, viewHeight, viewOffset;
        int shownX, shownY;
    } cases[] = {
        {4, 3, -2 - 10 * 5, 2, 5}, // scrolled: the view's corner is pixel (2, 5)
        {4, 20, -1, 3, 0},         // wider than its view only: the centred columns 3 .. 6
    };
    for (const auto& c : cases) {
        ImageDensity image(10, 8, true, c.viewWidth, c.viewHeight, c.viewOffset);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                hit(image, x, y, 9, 0.5f);
        image.draw();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                const bool shown = x >= c.shownX && x < c.shownX + c.viewWidth &&
                                   y >= c.shownY && y < c.shownY + std::min(c.viewHeight, 8);
                EXPECT_EQ(image.gray[x + 10 * y] != 0, shown) << x << ", " << y;
            }
        const int level = image.gray[c.shownX + 10 * c.shownY];
        image.updateLevels();
        for (int p = 0; p < image.size; ++p) {
            EXPECT_EQ(image.gray[p], level) << p;
            EXPECT_NE(image.rgb[3 * p], 0) << p;
        }
    }
}
