/*
 * Checks the image that shows a view-sized part of itself and marks points in full foreground
 * without counting them. The view's place is a single number, viewOffset, minus the index of its
 * corner pixel; the constructor and moveView keep it inside a scrolled image, and draw turns it
 * into the pixel pointer and position handed to the installed target. Points and colours go
 * straight into the buffers, and colours are looked up in the global colorMap.
 */
#include "Image.h"
#include "ImageDensity.h"
#include "ImageTestSupport.h"

using ImageTest = ImageSettingsTest;

TEST_F(ImageTest, ViewPlacement) {
    const struct {
        int width, height, viewWidth, viewHeight, viewOffset;
        bool scrolled;
        int expectedWidth, expectedHeight, expectedOffset;
    } cases[] = {
        {1000, 800, 400, 300, -1, true, 400, 300, -300 - 1000 * 250},
        {1000, 200, 400, 300, -1, false, 400, 300, -1},
        {300, 800, 400, 300, -1, false, 400, 300, -1},
        {400, 300, 400, 300, -1, false, 400, 300, -1},
        {640, 480, -1, -1, -1, false, 640, 480, -1},
        {1000, 800, 400, 300, -20 - 1000 * 10, true, 400, 300, -20 - 1000 * 10},
        {1000, 800, 400, 300, 5, true, 400, 300, 0},
        {1000, 800, 400, 300, -999999, true, 400, 300, -600 - 1000 * 500},
    };
    // An image is scrolled only if it exceeds its view in both directions. For a scrolled image -1
    // asks for the centre: (1000 - 400) / 2 = 300 and (800 - 300) / 2 = 250. Other offsets are
    // held between corner (0, 0) and corner (600, 500).
    for (const auto& c : cases) {
        const Image image(c.width, c.height, false, c.viewWidth, c.viewHeight, c.viewOffset);
        EXPECT_EQ(image.scrolled, c.scrolled) << c.width << "x" << c.height;
        EXPECT_EQ(image.viewWidth, c.expectedWidth);
        EXPECT_EQ(image.viewHeight, c.expectedHeight);
        EXPECT_EQ(image.viewOffset, c.expectedOffset) << c.width << "x" << c.height;
    }
}

TEST_F(ImageTest, MoveViewStaysInsideTheImage) {
    Image image(1000, 800, false, 400, 300, -1);
    // A positive step moves the picture to the right, so the view's corner goes from column 300 to
    // 280.
    image.moveView(20, 0);
    EXPECT_EQ(image.viewOffset, -280 - 1000 * 250);
    for (int i = 0; i < 30; ++i)
        image.moveView(20, 0);
    EXPECT_EQ(image.viewOffset, 0 - 1000 * 250);
    for (int i = 0; i < 60; ++i)
        image.moveView(-20, 0);
    // Each axis is held by itself: 60 steps of 20 stop at column 600 and do not spill over into
    // the row.
    EXPECT_EQ(image.viewOffset, -600 - 1000 * 250);
    image.moveView(0, 1000);
    EXPECT_EQ(image.viewOffset, -600);
    image.moveView(0, -1000);
    EXPECT_EQ(image.viewOffset, -600 - 1000 * 500);
}

TEST_F(ImageTest, DrawHandsTheVisiblePartToTheTarget) {
    RecordingTarget target;
    DrawTarget::install(&target);
    Image scrolledGrey(1000, 800, false, 400, 300, -1);
    scrolledGrey.draw();
    Image scrolledColour(1000, 800, true, 400, 300, -1);
    // The centred corner is (300, 250), so this moves the view to (0, 0) and the expected pointer
    // is the start of rgb.
    scrolledColour.moveView(300, 250);
    scrolledColour.draw();
    Image wide(1000, 200, true, 400, 300, -1);
    wide.draw();
    ASSERT_EQ(target.calls.size(), 3u);
    const auto& grey = target.calls[0];
    EXPECT_FALSE(grey.rgb);
    EXPECT_EQ(grey.pixels, scrolledGrey.gray + 300 + 1000 * 250);
    EXPECT_EQ(grey.x, 0);
    EXPECT_EQ(grey.y, 0);
    EXPECT_EQ(grey.width, 400);
    EXPECT_EQ(grey.height, 300);
    EXPECT_EQ(grey.lineStride, 1000);
    const auto& colour = target.calls[1];
    EXPECT_TRUE(colour.rgb);
    EXPECT_EQ(colour.pixels, scrolledColour.rgb);
    // Wider than its view but not higher: centred, and only the columns inside the view go out.
    const auto& centred = target.calls[2];
    // Column 300 starts at byte 900 of the RGB row, and the 200 rows sit (300 - 200) / 2 = 50
    // below the view's top. lineStride counts pixels, not bytes, in colour too.
    EXPECT_EQ(centred.pixels, wide.rgb + 3 * 300);
    EXPECT_EQ(centred.x, 0);
    EXPECT_EQ(centred.y, 50);
    EXPECT_EQ(centred.width, 400);
    EXPECT_EQ(centred.height, 200);
    EXPECT_EQ(centred.lineStride, 1000);
}

TEST_F(ImageTest, PlainPointsOnBothBackgrounds) {
    for (const bool black : {true, false}) {
        ImageGray::setBlackBackground(black);
        Image image(4, 3, true);
        const unsigned char fg = black ? 255 : 0;
        const unsigned char bg = black ? 0 : 255;
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.rgb[0], bg);
        image.addPoint(2, 1);
        image.addPoint(-1, 0);
        image.addPoint(4, 0);
        image.addPoint(0, 3);
        EXPECT_EQ(image.gray[6], fg);
        EXPECT_EQ(image.rgb[18], fg);
        EXPECT_EQ(image.rgb[20], fg);
        EXPECT_EQ(image.density(2, 1), 255);
        EXPECT_EQ(image.density(1, 1), 0);
        EXPECT_EQ(image.density(9, 1), 0);
        EXPECT_FALSE(image.isEmpty());
        image.colors[5] = 0.5f;
        image.clear();
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(image.rgb[18], bg);
        EXPECT_EQ(image.colors[5], 0.0f);
    }
}

TEST_F(ImageTest, ColourGoesStraightToTheBytes) {
    Image::setColorMap(-1);
    Image image(2, 2, true);
    image.addColor(1, 1, 0.25f);
    // A quarter of the way from (1, 1, 0) to (0, 0.5, 1) is (0.75, 0.875, 0.25). Times 255 the
    // fractions are cut, not rounded: 63.75 becomes 63.
    EXPECT_EQ(image.rgb[9], 191);
    EXPECT_EQ(image.rgb[10], 223);
    EXPECT_EQ(image.rgb[11], 63);
    image.addColor(1, 2, 0.25f);
    image.addColor(-1, 0, 0.25f);
    EXPECT_EQ(image.rgb[0], 0);
    Image grey(2, 2, false);
    grey.addColor(1, 1, 0.25f);
    EXPECT_EQ(grey.gray[3], 0);
}

TEST_F(ImageTest, FastIsInstalledByTheFirstColourImageOnly) {
    // A grey image leaves the empty map alone and the first colour image fills it, but a map
    // already set, here with 29 entries, is not replaced.
    colorMap.clear();
    Image grey(2, 2, false);
    EXPECT_TRUE(colorMap.empty());
    Image colour(2, 2, true);
    ASSERT_EQ(colorMap.size(), 2u);
    EXPECT_EQ(colorMap[1].green, 0.5f);
    Image::setColorMap(5);
    Image another(2, 2, true);
    EXPECT_EQ(colorMap.size(), 29u);
}

TEST_F(ImageTest, CopyOfADensityImageIsAPlainImage) {
    ImageDensity density(1000, 800, true, 400, 300, -1);
    density.moveView(-40, 7);
    density.addPoint(3, 3);
    density.addPoint(3, 3);
    density.addColor(3, 3, 0.5f);
    density.draw();
    // Copying through the base class takes the levels, the RGB bytes and the view, but not the
    // counts, and gives the copy its own buffers.
    Image copy(density);
    EXPECT_EQ(copy.viewOffset, density.viewOffset);
    EXPECT_EQ(copy.viewWidth, 400);
    EXPECT_EQ(copy.viewHeight, 300);
    EXPECT_TRUE(copy.scrolled);
    const int p = 3 + 3 * 1000;
    EXPECT_EQ(copy.gray[p], density.gray[p]);
    EXPECT_EQ(copy.rgb[3 * p + 1], density.rgb[3 * p + 1]);
    EXPECT_EQ(copy.rgb[3 * p + 2], density.rgb[3 * p + 2]);
    EXPECT_NE(copy.rgb, density.rgb);
    // The copy shows a point in full foreground at once, where a density image would count it and
    // convert it on drawing.
    copy.addPoint(5, 5);
    EXPECT_EQ(copy.gray[5 + 5 * 1000], 255);
    EXPECT_EQ(density.density(5, 5), 0);
}
