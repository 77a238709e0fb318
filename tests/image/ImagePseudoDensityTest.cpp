/*
 * Checks the image whose grey levels stand in for hit counts. An accepted hit puts a fresh pixel
 * on baseLevel or moves a hit one a level further from the background; at the end of the range the
 * range is widened instead. Acceptance depends on probaTable, indexed by the distance of the level
 * from baseLevel; PseudoDensityTest makes it certain. Colours are averaged with a weight taken
 * from that distance, and draw turns them into rgb.
 */
#include "ImagePseudoDensity.h"
#include "ImageTestSupport.h"
#include "ProbaTable.h"
#include "Random.h"

namespace {
// Every hit is accepted, so that the level rules can be followed step by step.
class PseudoDensityTest : public ImageSettingsTest {
protected:
    void SetUp() override {
        // The base class must save the table's value first, so that TearDown restores the real one
        // and not the 0 set below.
        ImageSettingsTest::SetUp();
        // A logarithm of 0 makes every inverse probability exp(0) = 1.
        probaTable.setLogProbaHitMax(0);
    }
};
} // namespace

TEST_F(PseudoDensityTest, BlackBackgroundSteps) {
    ImagePseudoDensity image(4, 1, false);
    EXPECT_EQ(image.baseLevel, 127);
    image.gray[1] = 200;
    image.gray[2] = 1;
    image.addPoint(0, 0);
    EXPECT_EQ(image.gray[0], 127);
    image.addPoint(0, 0);
    EXPECT_EQ(image.gray[0], 128);
    image.addPoint(0, 0);
    // Levels run from baseLevel to 255 - baseLevel. The pixel stood at the end, 128, so this hit
    // widens the range to 126 .. 129 and shifts the levels down by one instead of raising the
    // pixel. Level 1 stays, since 0 is the background and would make a hit pixel look untouched.
    EXPECT_EQ(image.baseLevel, 126);
    EXPECT_EQ(image.gray[0], 127);
    EXPECT_EQ(image.gray[1], 199);
    EXPECT_EQ(image.gray[2], 1);
    EXPECT_EQ(image.gray[3], 0);
    image.addPoint(0, 0);
    image.addPoint(0, 0);
    EXPECT_EQ(image.gray[0], 129);
    EXPECT_EQ(image.baseLevel, 126);
}

TEST_F(PseudoDensityTest, WhiteBackgroundSteps) {
    ImageGray::setBlackBackground(false);
    ImagePseudoDensity image(4, 1, false);
    EXPECT_EQ(image.baseLevel, 128);
    EXPECT_EQ(image.gray[0], 255);
    image.gray[1] = 60;
    image.gray[2] = 254;
    image.addPoint(0, 0);
    EXPECT_EQ(image.gray[0], 128);
    image.addPoint(0, 0);
    EXPECT_EQ(image.gray[0], 127);
    image.addPoint(0, 0);
    // White runs the other way: from 128 down to 127, then from 129 down to 126 after widening.
    // Level 254 stays because 255 is the background.
    EXPECT_EQ(image.baseLevel, 129);
    EXPECT_EQ(image.gray[0], 128);
    EXPECT_EQ(image.gray[1], 61);
    EXPECT_EQ(image.gray[2], 254);
    EXPECT_EQ(image.gray[3], 255);
}

TEST_F(PseudoDensityTest, RangeEndsWhenFullyWidened) {
    const struct {
        bool black;
        int base, level;
    } cases[] = {{true, 1, 254}, {false, 254, 1}};
    // A base of 1 or 254 lies next to the background level, so the range cannot grow and a hit at
    // its end changes nothing.
    for (const auto& c : cases) {
        ImageGray::setBlackBackground(c.black);
        ImagePseudoDensity image(2, 1, false);
        image.baseLevel = c.base;
        image.gray[0] = static_cast<unsigned char>(c.level);
        image.gray[1] = 100;
        image.addPoint(0, 0);
        EXPECT_EQ(image.gray[0], c.level);
        EXPECT_EQ(image.gray[1], 100);
        EXPECT_EQ(image.baseLevel, c.base);
    }
}

TEST_F(PseudoDensityTest, ClearFollowsTheBackground) {
    ImagePseudoDensity image(2, 1, true);
    image.addPoint(0, 0);
    image.baseLevel = 40;
    ImageGray::setBlackBackground(false);
    image.clear();
    EXPECT_EQ(image.baseLevel, 128);
    EXPECT_EQ(image.gray[0], 255);
    EXPECT_TRUE(image.isEmpty());
    ImageGray::setBlackBackground(true);
    image.clear();
    EXPECT_EQ(image.baseLevel, 127);
}

TEST_F(PseudoDensityTest, DensityIsTheDistanceFromTheBackground) {
    ImageGray::setBlackBackground(false);
    ImagePseudoDensity image(2, 1, true);
    image.addPoint(1, 0);
    image.addPoint(1, 0);
    EXPECT_EQ(image.density(1, 0), 255 - 127);
    EXPECT_EQ(image.density(0, 0), 0);
    EXPECT_EQ(image.density(2, 0), 0);
}

TEST_F(PseudoDensityTest, ColourWeightIsTheLevelDistance) {
    Image::setColorMap(-1);
    ImagePseudoDensity image(1, 1, true);
    image.addPoint(0, 0);
    image.addColor(0, 0, 0.0f); // (1, 1, 0) with weight 1
    EXPECT_EQ(image.colors[2], 0.0f);
    EXPECT_EQ(image.colors[0], 1.0f);
    for (int i = 0; i < 4; ++i)
        image.addPoint(0, 0); // 128, widened to 127 with base 126, 128, 129: weight 4
    ASSERT_EQ(image.gray[0] - image.baseLevel, 3);
    // Weight 4 moves each mean a quarter of the way to the new colour: red 1 + (0 - 1) / 4 = 0.75,
    // green 1 + (0.5 - 1) / 4 = 0.875.
    image.addColor(0, 0, 1.0f); // (0, 0.5, 1)
    EXPECT_FLOAT_EQ(image.colors[0], 0.75f);
    EXPECT_FLOAT_EQ(image.colors[1], 0.875f);
    EXPECT_FLOAT_EQ(image.colors[2], 0.25f);
}

TEST_F(PseudoDensityTest, DrawColoursTheHitPixels) {
    for (const bool black : {true, false}) {
        ImageGray::setBlackBackground(black);
        ImagePseudoDensity image(2, 1, true);
        image.gray[0] = 200;
        image.colors[0] = 0.5f;
        image.colors[1] = 1;
        image.colors[2] = 0;
        image.draw();
        // On white the colour fills the gap above the level: red is 200 + 55 * 0.5 = 227.5, cut to
        // 227.
        const unsigned char expected[2][3] = {{100, 200, 0}, {227, 255, 200}};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(image.rgb[k], expected[black ? 0 : 1][k]) << black << k;
        EXPECT_EQ(image.rgb[3], image.background);
    }
}

TEST_F(ImageSettingsTest, AcceptanceFollowsTheTable) {
    Random::seed(3);
    ImagePseudoDensity image(1, 1, false);
    const struct { int distance; } cases[] = {{1}, {10}, {60}};
    for (const auto& c : cases) {
        int accepted = 0;
        const int trials = 40000;
        for (int i = 0; i < trials; ++i) {
            // The level is set again before each try, relative to a baseLevel that widening may
            // have moved, so each try starts at the same distance.
            image.gray[0] = static_cast<unsigned char>(image.baseLevel + c.distance);
            image.addPoint(0, 0);
            accepted += image.gray[0] != image.baseLevel + c.distance;
        }
        const double expected = 1 / probaTable.inverseProba[c.distance];
        // With 40000 trials the standard error is at most 0.0025, so 0.015 leaves ample room for
        // chance.
        EXPECT_NEAR(accepted / double(trials), expected, 0.015) << c.distance;
    }
}

TEST_F(ImageSettingsTest, ProbaTableValues) {
    probaTable.setLogProbaHitMax(9.2103404f);
    EXPECT_EQ(probaTable.inverseProba[0], 1.0f);
    EXPECT_NEAR(probaTable.inverseProba[1], 1.0368, 1e-4);
    // The table holds exp(logProbaHitMax * distance / 255); for 128 that is exp(4.623), about
    // 101.8.
    EXPECT_NEAR(probaTable.inverseProba[128], 101.8, 0.1);
    EXPECT_NEAR(probaTable.inverseProba[255], 10000, 0.01);
    // The fraction works on the logarithm: 1 stands for ln(2^31) = 21.4876, and 0.5 gives the
    // square root of 2^31, 46340.95.
    probaTable.setProbaFraction(1);
    EXPECT_EQ(probaTable.logProbaHitMax, 21.487562f);
    EXPECT_EQ(probaTable.inverseProba[255], 2147483648.0f);
    EXPECT_FLOAT_EQ(probaTable.probaFraction(), 1.0f);
    probaTable.setProbaFraction(0.5f);
    EXPECT_FLOAT_EQ(probaTable.probaFraction(), 0.5f);
    EXPECT_NEAR(probaTable.inverseProba[255], 46340.95, 0.05);
}

TEST(ProbaTableDefault, IsTenThousand) {
    const ProbaTable fresh;
    EXPECT_FLOAT_EQ(fresh.logProbaHitMax, 9.2103404f);
    EXPECT_NEAR(fresh.inverseProba[255], 10000, 0.01);
}

TEST_F(PseudoDensityTest, DrawingColoursTheShownPartAndUpdatingTheWhole) {
    ImagePseudoDensity image(10, 8, true, 4, 3, -2 - 10 * 5);
    for (int p = 0; p < image.size; ++p) {
        image.gray[p] = 200;
        image.colors[3 * p] = 1;
    }
    image.draw();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool shown = x >= 2 && x < 6 && y >= 5 && y < 8;
            EXPECT_EQ(image.rgb[3 * (x + 10 * y)], shown ? 200 : 0) << x << ", " << y;
        }
    image.updateLevels();
    for (int p = 0; p < image.size; ++p)
        EXPECT_EQ(image.rgb[3 * p], 200) << p;
}
