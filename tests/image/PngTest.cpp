/*
 * Runs Image::writePNG over combinations of colour, transparency and background, then checks the
 * file with a separate libpng decoder, with pngcheck and with the program's own readDescription.
 * The parameterised cases share static settings in ImageGray, which writeCase sets before it draws
 * and saves the pattern; expectedPixels works out independently what the decoder must return.
 * Further tests check that the FILE is closed and progress is reported whether or not the write
 * succeeds. The last group feeds readDescription damaged files and unusual text chunks to fix its
 * error codes and its choice among several texts.
 */
#include "DescriptionError.h"
#include "Image.h"
#include "ImageTestSupport.h"
#include "PngDecoder.h"

#include <fstream>
#include <png.h>

namespace {
struct PngCase {
    bool color;
    Transparency transparency;
    bool black;
};

// Builds the test name from the three parameters; {true, alpha, false} becomes ColourAlphaOnWhite.
// The transparency value is used directly as an index, so modes must follow the order of the enum.
// GoogleTest wants unique names made of letters, digits and underscores.
std::string nameOf(const ::testing::TestParamInfo<PngCase>& info) {
    static const char* const modes[] = {"None", "OneColor", "Alpha"};
    return std::string(info.param.color ? "Colour" : "Grey") +
           modes[static_cast<int>(info.param.transparency)] +
           (info.param.black ? "OnBlack" : "OnWhite");
}

// A 4 x 3 image holding the levels that matter: both backgrounds, 200 and 55.
Image patternImage(bool color) {
    Image image(4, 3, color);
    const unsigned char levels[] = {0, 200, 55, 255, 1, 128, 254, 0, 255, 17, 99, 3};
    for (int i = 0; i < 12; ++i) {
        // The grey levels are filled for colour images too, because expectedPixels takes the alpha
        // channel from them.
        image.gray[i] = levels[i];
        // The three channels get different values so that swapped channels show up: level 200
        // gives 200, 200 / 2 + 7 = 107 and 200 / 3 + 14 = 80. The largest level, 255, gives 255,
        // 134 and 99, so nothing overflows a byte.
        if (color)
            for (int k = 0; k < 3; ++k)
                image.rgb[3 * i + k] = static_cast<unsigned char>(levels[i] / (k + 1) + 7 * k);
    }
    return image;
}

// With alpha, a grey picture has a constant grey sample and its levels move to the alpha channel.
// Level 200 becomes (255, 200) on black and (0, 55) on white; laid over its own background, either
// pair gives 200 again. Colour pixels keep their RGB values and get the same alpha.
std::vector<unsigned char> expectedPixels(const Image& image, const PngCase& c) {
    std::vector<unsigned char> out;
    for (int i = 0; i < image.size; ++i) {
        if (image.color)
            out.insert(out.end(), image.rgb + 3 * i, image.rgb + 3 * i + 3);
        else
            out.push_back(c.transparency == Transparency::alpha ? (c.black ? 255 : 0)
                                                                : image.gray[i]);
        if (c.transparency == Transparency::alpha)
            out.push_back(c.black ? image.gray[i] : 255 - image.gray[i]);
    }
    return out;
}

class PngWriterCases : public ImageSettingsTest, public ::testing::WithParamInterface<PngCase> {
protected:
    // The settings are static, so they must be in place before the image is written. The check is
    // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    std::string writeCase(const std::string& description) {
        const PngCase c = GetParam();
        ImageGray::setBlackBackground(c.black);
        ImageGray::transparency = c.transparency;
        const Image image = patternImage(c.color);
        const std::string path = tempPath("case.png");
        EXPECT_TRUE(image.writePNG(std::fopen(path.c_str(), "wb"), description));
        return path;
    }
};
} // namespace

TEST_P(PngWriterCases, DecodedByLibpng) {
    const PngCase c = GetParam();
    const std::string path = writeCase("<skeleton>dragon</skeleton>");
    const DecodedPng png = decodePng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 4u);
    EXPECT_EQ(png.height, 3u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
    // In PNG colour types 2 is the colour bit and 4 the alpha bit, so the four possible results
    // are 0, 2, 4 and 6.
    const int alpha = c.transparency == Transparency::alpha ? 4 : 0;
    EXPECT_EQ(png.colorType, (c.color ? 2 : 0) + alpha);
    EXPECT_EQ(png.pixels, expectedPixels(patternImage(c.color), c));
    ASSERT_EQ(png.texts.size(), 2u);
    EXPECT_EQ(png.texts[0].key, "Software");
    EXPECT_EQ(png.texts[0].text, ImageGray::softwareText);
    EXPECT_EQ(png.texts[0].compression, PNG_TEXT_COMPRESSION_NONE);
    EXPECT_EQ(png.texts[1].key, "Description");
    EXPECT_EQ(png.texts[1].text, "<skeleton>dragon</skeleton>");
    EXPECT_EQ(png.texts[1].compression, PNG_TEXT_COMPRESSION_NONE);
    // Only the oneColor mode may declare a transparent colour, and it must be the background: 0 on
    // black, 255 on white, in each channel.
    EXPECT_EQ(png.hasTransparentColor, c.transparency == Transparency::oneColor);
    if (png.hasTransparentColor) {
        const int background = c.black ? 0 : 255;
        if (c.color) {
            EXPECT_EQ(png.transparentRed, background);
            EXPECT_EQ(png.transparentGreen, background);
            EXPECT_EQ(png.transparentBlue, background);
        } else {
            EXPECT_EQ(png.transparentGray, background);
        }
    }
}

TEST_P(PngWriterCases, AcceptedByPngcheck) {
    const std::string path = writeCase("text");
    const std::string report = commandOutput("pngcheck " + path + " 2>&1");
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix. The
    // report includes stderr, which makes a failure readable.
    EXPECT_EQ(report.rfind("OK: ", 0), 0u) << report;
}

TEST_P(PngWriterCases, DescriptionReadsBack) {
    std::string description = "<skeleton>\n    <nbFunction>2</nbFunction>\n";
    // More than 65535 characters, so a length kept in 16 bits anywhere between writer and reader
    // would lose text.
    description += std::string(70000, 'x') + "\n</skeleton>\n";
    EXPECT_EQ(ImageGray::readDescription(writeCase(description)), description);
}

INSTANTIATE_TEST_SUITE_P(
    AllModes, PngWriterCases,
    ::testing::Values(
        PngCase{false, Transparency::none, true}, PngCase{false, Transparency::none, false},
        PngCase{false, Transparency::oneColor, true}, PngCase{false, Transparency::oneColor, false},
        PngCase{false, Transparency::alpha, true}, PngCase{false, Transparency::alpha, false},
        PngCase{true, Transparency::none, true}, PngCase{true, Transparency::none, false},
        PngCase{true, Transparency::oneColor, true}, PngCase{true, Transparency::oneColor, false},
        PngCase{true, Transparency::alpha, true}, PngCase{true, Transparency::alpha, false}),
    nameOf);

using PngWriterTest = ImageSettingsTest;

TEST_F(PngWriterTest, FailedWriteReturnsFalseAndClosesTheFile) {
    const std::string path = tempPath("existing.png");
    std::ofstream(path) << "old content";
    RecordingSink sink;
    ProgressSink::install(&sink);
    // Opening for reading succeeds but every write to the stream fails, which provokes the error
    // without a full disk. The descriptor is noted first, because the FILE must not be touched
    // once writePNG has closed it.
    FILE* readOnly = std::fopen(path.c_str(), "rb");
    const int descriptor = fileno(readOnly);
    const Image image = patternImage(true);
    EXPECT_FALSE(image.writePNG(readOnly, "text"));
    EXPECT_TRUE(descriptorClosed(descriptor));
    EXPECT_EQ(sink.begun, 1);
    // Progress that was begun must also be ended on the failure path.
    EXPECT_EQ(sink.ended, 1);
}

TEST_F(PngWriterTest, SuccessfulWriteClosesTheFileAndReportsProgress) {
    RecordingSink sink;
    ProgressSink::install(&sink);
    Image image(3, 6, false);
    FILE* file = std::fopen(tempPath("p.png").c_str(), "wb");
    const int descriptor = fileno(file);
    EXPECT_TRUE(image.writePNG(file, ""));
    EXPECT_TRUE(descriptorClosed(descriptor));
    EXPECT_EQ(sink.title, "Saving PNG file");
    EXPECT_EQ(sink.maximum, 6);
    // One step is reported per row, counted from 1, so the last value equals the maximum, the
    // image height of 6.
    EXPECT_EQ(sink.values, (std::vector<int>{1, 2, 3, 4, 5, 6})); // rows compressed
    EXPECT_EQ(sink.ended, 1);
}

namespace {
// Turns the exception into a value the table can compare; 0 means that nothing was thrown.
// Exceptions of another type pass through and fail the test.
int descriptionCode(const std::string& path) {
    try {
        ImageGray::readDescription(path);
    } catch (const DescriptionError& error) {
        return error.code;
    }
    return 0;
}

const std::string data = IMAGE_TEST_DATA;
} // namespace

using DescriptionTest = ImageSettingsTest;

TEST_F(DescriptionTest, FailureCodes) {
    const std::string shortFile = tempPath("short");
    // Three bytes of the eight-byte PNG signature: too short to be recognised, so the answer is
    // notPng and not unreadable.
    std::ofstream(shortFile) << "\x89PN";
    const struct {
        std::string path;
        int code;
    } cases[] = {
        {data + "/not-a-png.ifs", DescriptionError::notPng},
        {shortFile, DescriptionError::notPng},
        {data + "/missing-file.png", DescriptionError::unreadable},
        {data + "/truncated.png", DescriptionError::unreadable},
        {data + "/bad-ihdr-crc.png", DescriptionError::unreadable},
        {data + "/signature-only.png", DescriptionError::unreadable},
        {data + "/huge-dimensions.png", DescriptionError::unreadable},
        {data + "/text-chunk-bomb.png", DescriptionError::unreadable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(descriptionCode(c.path), c.code) << c.path;
}

// The keyword must match exactly, including case, and the last match wins even when it follows the
// pixels. Compressed and international chunks count as well, and a file without a match gives an
// empty string instead of an error.
TEST_F(DescriptionTest, WhichTextIsTheDescription) {
    using Text = DecodedPng::Text;
    const int plain = PNG_TEXT_COMPRESSION_NONE;
    const struct {
        const char* name;
        TestPng png;
        std::string expected;
    } cases[] = {
        {"none", {3, 2, false, {{"Software", "x", plain}}, {}}, ""},
        {"other keys only",
         {3, 2, false, {{"description", "a", plain}, {"Descriptions", "b", plain}}, {}},
         ""},
        {"last of several",
         {3, 2, false, {{"Description", "first", plain}, {"Description", "second", plain}}, {}},
         "second"},
        {"compressed",
         {3, 2, false, {{"Description", "zipped", PNG_TEXT_COMPRESSION_zTXt}}, {}},
         "zipped"},
        {"international",
         {3, 2, false, {{"Description", "utf-8 \xc3\xa9", PNG_ITXT_COMPRESSION_NONE}}, {}},
         "utf-8 \xc3\xa9"},
        {"after the pixels",
         {3, 2, false, {{"Description", "early", plain}}, {Text{"Description", "late", plain}}},
         "late"},
        {"interlaced", {9, 9, true, {{"Description", "adam7", plain}}, {}}, "adam7"},
    };
    for (const auto& c : cases) {
        const std::string path = tempPath("fixture.png");
        ASSERT_TRUE(writeTestPng(path, c.png)) << c.name;
        EXPECT_EQ(ImageGray::readDescription(path), c.expected) << c.name;
    }
}
