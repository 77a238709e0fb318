/*
 * Writes small animations with ImageGray::writeMNG and checks the resulting file chunk by chunk
 * against values computed here from the same pixels. The fixture's writeAndWalk does the round
 * trip for most tests: it writes to a temporary path, reads the bytes back and walks them with
 * walkChunks. Background and transparency are global settings of ImageGray, so a test sets them
 * before it writes, and the base fixture restores them. The parameterised tests repeat the checks
 * over colour, transparency and background, while the last test covers the calls that must fail.
 */
#include "Image.h"
#include "ImageTestSupport.h"
#include "MngChunks.h"

#include <fstream>
#include <memory>

namespace {
// The hex escape ends at M, which is no hex digit, so this is eight bytes with no NUL among them.
const std::string mngSignature = "\x8aMNG\r\n\x1a\n";

struct MngCase {
    bool color;
    Transparency transparency;
    bool black;
};

// The transparency value indexes modes, so the strings must keep the order of the enumerators. A
// colour case with alpha on white becomes ColourAlphaOnWhite; the test framework needs each name
// to be unique.
std::string nameOf(const ::testing::TestParamInfo<MngCase>& info) {
    static const char* const modes[] = {"None", "OneColor", "Alpha"};
    return std::string(info.param.color ? "Colour" : "Grey") +
           modes[static_cast<int>(info.param.transparency)] +
           (info.param.black ? "OnBlack" : "OnWhite");
}

// Frames of 5 x 3 pixels, each with its own pattern.
std::vector<std::unique_ptr<Image>> makeFrames(int count, bool color) {
    std::vector<std::unique_ptr<Image>> frames;
    for (int f = 0; f < count; ++f) {
        auto image = std::make_unique<Image>(5, 3, color);
        for (int i = 0; i < image->size; ++i) {
            // The frame number shifts the pattern, so swapped frames would show: pixel 7 is 287 %
            // 256 = 31 in frame 0 and 44 in frame 1. Colour frames get grey values too, because
            // expectedRows derives their alpha from them.
            image->gray[i] = static_cast<unsigned char>((i * 41 + f * 13) % 256);
            if (color)
                for (int k = 0; k < 3; ++k)
                    image->rgb[3 * i + k] = static_cast<unsigned char>(i * 17 + k * 80 + f);
        }
        frames.push_back(std::move(image));
    }
    return frames;
}

// The list borrows the images, so frames must outlive every use of it.
std::vector<Image*> pointers(const std::vector<std::unique_ptr<Image>>& frames) {
    std::vector<Image*> list;
    for (const auto& f : frames)
        list.push_back(f.get());
    return list;
}

// The raw rows the frame's IDAT must hold: a filter byte 0, then the packed pixels.
std::vector<unsigned char> expectedRows(const Image& image, const MngCase& c) {
    std::vector<unsigned char> out;
    const bool alpha = c.transparency == Transparency::alpha;
    for (int y = 0; y < image.height; ++y) {
        out.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const int i = x + y * image.width;
            // With alpha, a grey pixel stores the background's opposite as its colour and its
            // distance from the background as alpha. Grey 200 gives 255, 200 on black and 0, 55 on
            // white. Colour pixels keep their three samples and gain the same alpha byte.
            if (image.color)
                out.insert(out.end(), image.rgb + 3 * i, image.rgb + 3 * i + 3);
            else
                out.push_back(alpha ? (c.black ? 255 : 0) : image.gray[i]);
            if (alpha)
                out.push_back(c.black ? image.gray[i] : 255 - image.gray[i]);
        }
    }
    return out;
}

class MngWriterTest : public ImageSettingsTest {
protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot appear in a function that
    // returns a value. Each call overwrites the same file, and path stays set for tests that hand
    // the file to other programs.
    ChunkWalk writeAndWalk(const std::vector<Image*>& frames, int ticks,
                           const std::string& description) {
        path = tempPath("animation.mng");
        EXPECT_TRUE(
            ImageGray::writeMNG(frames, std::fopen(path.c_str(), "wb"), ticks, description));
        // The file is read back at once, so the writer must have flushed its stream by the time it
        // returns.
        ChunkWalk walk = walkChunks(readBytes(path), mngSignature);
        EXPECT_TRUE(walk.signatureMatches);
        EXPECT_TRUE(walk.complete);
        for (const Chunk& chunk : walk.chunks)
            EXPECT_TRUE(chunk.crcMatches) << chunk.type;
        return walk;
    }
    std::string path;
};

class MngWriterCases : public MngWriterTest, public ::testing::WithParamInterface<MngCase> {};
} // namespace

TEST_F(MngWriterTest, TwoGreyFramesWithoutTransparency) {
    Image first(4, 2, false), second(4, 2, false);
    for (int i = 0; i < 8; ++i) {
        first.gray[i] = static_cast<unsigned char>(i);
        second.gray[i] = static_cast<unsigned char>(255 - i);
    }
    const ChunkWalk walk = writeAndWalk({&first, &second}, 25, "<animation/>");
    EXPECT_EQ(walk.types(),
              (std::vector<std::string>{"MHDR", "TERM", "tEXt", "zTXt", "IHDR", "IDAT", "IEND",
                                        "IHDR", "IDAT", "IEND", "MEND"}));
    const std::vector<unsigned char>& mhdr = walk.chunks[0].data;
    ASSERT_EQ(mhdr.size(), 28u);
    // Seven four-byte fields fill the 28 bytes. The first three are the frame width, the frame
    // height and the ticks passed to the writer.
    const unsigned expected[] = {4, 2, 25, 3, 2, 2, 203};
    for (int field = 0; field < 7; ++field)
        EXPECT_EQ(bigEndian32(&mhdr[4 * field]), expected[field]) << "MHDR field " << field;
    const std::vector<unsigned char>& term = walk.chunks[1].data;
    // Two single bytes and two four-byte numbers, at offsets 2 and 6, make up the ten bytes.
    ASSERT_EQ(term.size(), 10u);
    EXPECT_EQ(term[0], 3);
    EXPECT_EQ(term[1], 0);
    EXPECT_EQ(bigEndian32(&term[2]), 0u);
    EXPECT_EQ(bigEndian32(&term[6]), 2147483647u);
    const std::vector<const Chunk*> idats = walk.all("IDAT");
    // Each row of four pixels is preceded by its filter byte 0, so a frame inflates to ten bytes.
    const std::vector<unsigned char> rows[] = {{0, 0, 1, 2, 3, 0, 4, 5, 6, 7},
                                               {0, 255, 254, 253, 252, 0, 251, 250, 249, 248}};
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ(inflated(idats[f]->data.data(), idats[f]->data.size()), rows[f]);
}

TEST_F(MngWriterTest, TextChunks) {
    auto frames = makeFrames(2, false);
    // The last text has 5025 characters, more than the 4096-byte buffer in inflated, so it takes
    // more than one round to unpack.
    const std::string descriptions[] = {
        "", "d", "<a/>", "<animation>\n" + std::string(5000, 'z') + "\n</animation>"};
    for (const std::string& description : descriptions) {
        const ChunkWalk walk = writeAndWalk(pointers(frames), 10, description);
        ASSERT_GE(walk.chunks.size(), 4u);
        const std::vector<unsigned char>& text = walk.chunks[2].data;
        EXPECT_EQ(std::string(text.begin(), text.end()),
                  std::string("Software") + '\0' + ImageGray::softwareText);
        const std::vector<unsigned char>& ztxt = walk.chunks[3].data;
        // The keyword ends with a NUL and the compression method byte 0 follows. They are appended
        // as single characters because a string literal would be cut at its first NUL.
        const std::string key = std::string("Description") + '\0' + '\0';
        ASSERT_GT(ztxt.size(), key.size());
        EXPECT_EQ(std::string(ztxt.begin(), ztxt.begin() + key.size()), key);
        const std::vector<unsigned char> inflatedText =
            inflated(ztxt.data() + key.size(), ztxt.size() - key.size());
        EXPECT_EQ(std::string(inflatedText.begin(), inflatedText.end()), description);
    }
}

TEST_P(MngWriterCases, FramesMatchThePixels) {
    const MngCase c = GetParam();
    ImageGray::setBlackBackground(c.black);
    ImageGray::transparency = c.transparency;
    auto frames = makeFrames(3, c.color);
    const ChunkWalk walk = writeAndWalk(pointers(frames), 20, "d");
    const std::vector<const Chunk*> ihdrs = walk.all("IHDR");
    const std::vector<const Chunk*> idats = walk.all("IDAT");
    ASSERT_EQ(ihdrs.size(), 3u);
    ASSERT_EQ(idats.size(), 3u);
    EXPECT_EQ(walk.all("IEND").size(), 3u);
    // In PNG colour types 2 stands for colour and 4 for an alpha channel, so colour with alpha
    // gives 6. A single transparent colour adds no channel and leaves the type at 0 or 2.
    const int colorType = (c.color ? 2 : 0) + (c.transparency == Transparency::alpha ? 4 : 0);
    for (int f = 0; f < 3; ++f) {
        const std::vector<unsigned char>& ihdr = ihdrs[f]->data;
        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(bigEndian32(&ihdr[0]), 5u);
        EXPECT_EQ(bigEndian32(&ihdr[4]), 3u);
        // After width and height come the bit depth 8, the colour type, and zeros for compression,
        // filter and interlace.
        EXPECT_EQ(std::vector<unsigned char>(ihdr.begin() + 8, ihdr.end()),
                  (std::vector<unsigned char>{8, static_cast<unsigned char>(colorType), 0, 0, 0}));
        EXPECT_EQ(inflated(idats[f]->data.data(), idats[f]->data.size()),
                  expectedRows(*frames[f], c))
            << "frame " << f;
    }
}

TEST_P(MngWriterCases, FramingAndTransparentColour) {
    const MngCase c = GetParam();
    ImageGray::setBlackBackground(c.black);
    ImageGray::transparency = c.transparency;
    auto frames = makeFrames(2, c.color);
    const ChunkWalk walk = writeAndWalk(pointers(frames), 20, "d");
    const std::vector<std::string> types = walk.types();
    int frameChunks = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] != "IHDR")
            continue;
        // The FRAM chunk must stand directly before the header of its frame, and must be absent
        // when there is no transparency.
        const bool framed = i > 0 && types[i - 1] == "FRAM";
        EXPECT_EQ(framed, c.transparency != Transparency::none) << "IHDR at " << i;
        if (framed) {
            EXPECT_EQ(walk.chunks[i - 1].data, std::vector<unsigned char>{3});
        }
        const bool transparent = types[i + 1] == "tRNS";
        EXPECT_EQ(transparent, c.transparency == Transparency::oneColor);
        if (transparent) {
            // The transparent colour is the background. tRNS holds 16-bit samples even for 8-bit
            // images, so each value follows a zero high byte: white is 0, 255.
            const unsigned char b = c.black ? 0 : 255;
            const std::vector<unsigned char> grey = {0, b};
            const std::vector<unsigned char> rgb = {0, b, 0, b, 0, b};
            EXPECT_EQ(walk.chunks[i + 1].data, c.color ? rgb : grey);
        }
        ++frameChunks;
    }
    EXPECT_EQ(frameChunks, 2);
    // Counting over the whole file also catches a FRAM that stands anywhere but before an IHDR.
    EXPECT_EQ(walk.all("FRAM").size(), c.transparency == Transparency::none ? 0u : 2u);
}

TEST_P(MngWriterCases, ReadByOtherTools) {
    const MngCase c = GetParam();
    ImageGray::setBlackBackground(c.black);
    ImageGray::transparency = c.transparency;
    auto frames = makeFrames(4, c.color);
    writeAndWalk(pointers(frames), 20, "description");
    const std::string check = commandOutput("pngcheck " + path + " 2>&1");
    // rfind with position 0 tests for a prefix. Standard error is merged in so that a failure
    // message shows the tool's complaint.
    EXPECT_EQ(check.rfind("OK: ", 0), 0u) << check;
    // identify prints one line per frame, so four lines mean that all four frames were decoded.
    EXPECT_EQ(commandOutput("identify " + path + " 2>/dev/null | wc -l"), "4\n");
}

// Without transparency the expected file does not depend on the background, so those modes appear
// once each: ten cases instead of twelve.
INSTANTIATE_TEST_SUITE_P(AllModes, MngWriterCases,
                         ::testing::Values(MngCase{false, Transparency::none, true},
                                           MngCase{false, Transparency::oneColor, true},
                                           MngCase{false, Transparency::oneColor, false},
                                           MngCase{false, Transparency::alpha, true},
                                           MngCase{false, Transparency::alpha, false},
                                           MngCase{true, Transparency::none, false},
                                           MngCase{true, Transparency::oneColor, true},
                                           MngCase{true, Transparency::oneColor, false},
                                           MngCase{true, Transparency::alpha, true},
                                           MngCase{true, Transparency::alpha, false}),
                         nameOf);

TEST_F(MngWriterTest, AlphaOnWhiteStoresTheDistanceFromWhite) {
    ImageGray::setBlackBackground(false);
    ImageGray::transparency = Transparency::alpha;
    Image frame(2, 1, false);
    frame.gray[0] = 255;
    frame.gray[1] = 0;
    const ChunkWalk walk = writeAndWalk({&frame, &frame}, 10, "");
    // The vector from all() is temporary, but the chunk it points to belongs to walk and stays
    // valid.
    const Chunk* idat = walk.all("IDAT").front();
    // After the filter byte, white becomes 0, 0, fully transparent, and black becomes 0, 255,
    // fully opaque.
    EXPECT_EQ(inflated(idat->data.data(), idat->data.size()),
              (std::vector<unsigned char>{0, 0, 0, 0, 255}));
}

TEST_F(MngWriterTest, ProgressCountsTheFrames) {
    RecordingSink sink;
    ProgressSink::install(&sink);
    auto frames = makeFrames(3, false);
    writeAndWalk(pointers(frames), 10, "");
    EXPECT_EQ(sink.title, "Saving MNG file");
    // The maximum is the index of the last frame, not the frame count, so the final report reaches
    // it.
    EXPECT_EQ(sink.maximum, 2);
    EXPECT_EQ(sink.values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sink.ended, 1);
}

TEST_F(MngWriterTest, FailuresReturnFalseAndCloseTheFile) {
    auto frames = makeFrames(2, true);
    const std::string existing = tempPath("existing.mng");
    // The file must exist before the loop, or opening it with "rb" would fail. The temporary
    // stream closes at the end of this statement.
    std::ofstream(existing) << "old";
    const struct {
        const char* name;
        const char* mode;
        std::vector<Image*> frames;
    } cases[] = {
        {"read-only file", "rb", pointers(frames)},
        {"no frame", "wb", {}},
        {"missing frame", "wb", {frames[0].get(), nullptr}},
    };
    for (const auto& c : cases) {
        FILE* file = std::fopen(existing.c_str(), c.mode);
        ASSERT_NE(file, nullptr);
        // The number is taken beforehand because the FILE pointer may not be used once the writer
        // has closed it.
        const int descriptor = fileno(file);
        EXPECT_FALSE(ImageGray::writeMNG(c.frames, file, 10, "d")) << c.name;
        // The writer owns the stream even when it fails. This is checked before the next fopen,
        // which could reuse the number.
        EXPECT_TRUE(descriptorClosed(descriptor)) << c.name;
    }
}
