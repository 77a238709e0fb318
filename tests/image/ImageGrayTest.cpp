/*
 * Checks the base image: which sizes it takes, the buffers it owns, and the background and
 * transparency settings that images share as static state. Refused sizes and copies of unbuilt
 * images end the process, so those cases run as death tests. The fixture resets the shared
 * settings after the tests that change them.
 */
#include "Image.h"
#include "ImageDensity.h"
#include "ImageTestSupport.h"

#include <climits>

using ImageGrayTest = ImageSettingsTest;

TEST_F(ImageGrayTest, BackgroundSettingsChangeTogether) {
    ImageGray::setBlackBackground(false);
    EXPECT_FALSE(ImageGray::blackBackground);
    EXPECT_EQ(ImageGray::foreground, 0);
    EXPECT_EQ(ImageGray::background, 255);
    ImageGray::setBlackBackground(true);
    EXPECT_EQ(ImageGray::foreground, 255);
    EXPECT_EQ(ImageGray::background, 0);
}

TEST_F(ImageGrayTest, TransparencyTexts) {
    const struct {
        const char* text;
        Transparency parsed;
        const char* name;
    } cases[] = {
        {"one color", Transparency::oneColor, "one color"},
        {"alpha", Transparency::alpha, "alpha"},
        {"none", Transparency::none, "none"},
        {"Alpha", Transparency::none, "none"},
        {"one color ", Transparency::none, "none"},
        {"", Transparency::none, "none"},
    };
    for (const auto& c : cases) {
        // Starting from alpha shows that an unknown text sets none instead of leaving the old
        // value. The match is exact: a capital letter or a trailing space is enough to miss.
        ImageGray::transparency = Transparency::alpha;
        ImageGray::parseTransparency(c.text);
        EXPECT_EQ(ImageGray::transparency, c.parsed) << '"' << c.text << '"';
        EXPECT_EQ(ImageGray::transparencyName(), c.name) << '"' << c.text << '"';
    }
}

TEST(ImageGrayFormat, Names) {
    const char* expected[] = {
        "unknown",        "PGM",    "BMP bitmap", "BMP gray-level", "PNG gray-level",
        "MNG gray-level", "unknown"};
    // Formats 0 to 4 have names; -1 and 5 lie just outside. The array starts at -1, hence the
    // shift by one.
    for (int format = -1; format <= 5; ++format)
        EXPECT_EQ(ImageGray::formatName(format), expected[format + 1]) << format;
}

TEST(ImageGraySize, ValidSizes) {
    const struct {
        int width, height;
        bool valid;
    } cases[] = {
        {1, 1, true},
        {800, 600, true},
        {0, 10, false},
        {10, 0, false},
        {-1, 10, false},
        {10, -5, false},
        {INT_MAX, 1, false},
        {65536, 65536, false},
        {23170, 23170, true},
        {46341, 46341, false},
        {100000, 100000, false},
        {INT_MAX / 4, 1, true},
        {INT_MAX / 4 + 1, 1, false},
    };
    // The product of the sides may reach INT_MAX / 4 = 536870911, which keeps four values per
    // pixel within int indexes. 23170 * 23170 = 536848900 just fits. 65536 * 65536 is 2^32 and
    // would wrap to 0 in 32 bits, so the product needs a wider type or a division.
    for (const auto& c : cases)
        EXPECT_EQ(ImageGray::validSize(c.width, c.height), c.valid) << c.width << "x" << c.height;
}

TEST(ImageGraySize, BuffersMatchTheSize) {
    ImageGray grey(7, 3, false);
    EXPECT_TRUE(grey.built);
    EXPECT_EQ(grey.size, 21);
    EXPECT_EQ(grey.rgb, nullptr);
    ImageGray colour(7, 3, true);
    ASSERT_NE(colour.rgb, nullptr);
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(colour.rgb[i], 0);
    ImageGray empty;
    EXPECT_FALSE(empty.built);
    EXPECT_EQ(empty.size, 0);
}

TEST(ImageGraySize, CopyOwnsItsBuffers) {
    ImageGray source(4, 2, true);
    source.gray[5] = 77;
    // Byte 23 is the last of 4 * 2 * 3, so a copy that stops short shows up.
    source.rgb[23] = 99;
    ImageGray copy(source);
    EXPECT_NE(copy.gray, source.gray);
    EXPECT_NE(copy.rgb, source.rgb);
    EXPECT_EQ(copy.gray[5], 77);
    EXPECT_EQ(copy.rgb[23], 99);
    source.gray[5] = 1;
    EXPECT_EQ(copy.gray[5], 77);
}

using ImageGrayDeathTest = ::testing::Test;

TEST(ImageGrayDeathTest, RefusedSizesEndTheProcessWithAMessage) {
    EXPECT_EXIT(ImageGray(100000, 100000, false), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Image size 100000x100000 refused in ImageGray::ImageGray\\(int,int,bool\\)!");
    EXPECT_EXIT(ImageGray(0, 5, true), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Image size 0x5 refused in ImageGray::ImageGray\\(int,int,bool\\)!");
    EXPECT_EXIT(ImageDensity(-3, 5, false), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Image size -3x5 refused");
}

// A default-constructed image has no buffers, and copying it ends the process rather than giving
// another empty image.
TEST(ImageGrayDeathTest, CopyOfAnImageWithoutBuffers) {
    const ImageGray empty;
    EXPECT_EXIT(ImageGray{empty}, ::testing::ExitedWithCode(EXIT_FAILURE),
                "Image not built in ImageGray::copy\\(const ImageGray&\\)!");
}
