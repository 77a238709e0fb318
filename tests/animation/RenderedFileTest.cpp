/*
 * Checks how rendered pictures and animations reach the disk. The first tests cover the tables
 * that turn a mode into a file filter and label, and a frame interval into a tick rate. The others
 * write real files into a folder of their own, read the bytes back and check the header fields of
 * each format. After saves that work and saves that fail they also list the folder, so a leftover
 * temporary file or a damaged old file is noticed.
 */
#include "RenderedFile.h"
#include "ImageDensity.h"
#include "MngChunks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<unsigned char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the text is written before the
// function returns.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own per test, and a drawn 6 x 4 picture with a few points.
class RenderedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps tests apart. The name can come up again in a later run, so anything
        // left under it is removed first.
        folder =
            fs::temp_directory_path() /
            ("torva-rendered-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        picture.addPoint(1, 1);
        picture.addPoint(4, 2);
        picture.addPoint(4, 2);
        picture.draw();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Nothing but the files named: no temporary file stays behind.
    void expectOnly(std::initializer_list<const char*> names) const {
        // Directory order is unspecified, so the names found are sorted. The expected names are
        // not, so callers must list them in sorted order. Subfolders count as entries too.
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        std::vector<std::string> expected(names.begin(), names.end());
        EXPECT_EQ(found, expected);
    }

    fs::path folder;
    ImageDensity picture{6, 4, false};
};

TEST(RenderedFileNames, FilterAndFormatOfEachMode) {
    struct Case {
        int mode;
        const char* filter;
        const char* label;
    };
    // Modes 6 and 7 share filter and label; they differ in bits per pixel, which the still picture
    // test checks.
    const Case cases[] = {{5, "*.pgm", "PGM"},
                          {6, "*.bmp", "BMP"},
                          {7, "*.bmp", "BMP"},
                          {8, "*.png", "PNG"},
                          {9, "*.mng", "MNG"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(RenderedFile::filter(c.mode), c.filter) << c.mode;
        EXPECT_STREQ(RenderedFile::formatLabel(c.mode), c.label) << c.mode;
        EXPECT_TRUE(RenderedFile::isRenderingMode(c.mode));
    }
    // Includes 4 and 10, the neighbours on both sides of the accepted range 5 to 9.
    for (int mode : {0, 1, 2, 3, 4, 10})
        EXPECT_FALSE(RenderedFile::isRenderingMode(mode)) << mode;
}

TEST(RenderedFileNames, TicksPerSecondOfTheFrameInterval) {
    // The rate is 1000 divided by the interval in whole numbers: 62 gives 16, and anything above
    // 1000 gives 0. An interval of 0 cannot be divided by and gives 1000, the same as 1.
    const int cases[][2] = {{40, 25},  {62, 16},  {1, 1000}, {1000, 1},
                            {1001, 0}, {5000, 0}, {0, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(RenderedFile::ticksPerSecond(c[0]), c[1]) << "interval " << c[0];
}

TEST_F(RenderedFileTest, StillPicturesInTheirFormat) {
    ASSERT_TRUE(RenderedFile::writeStill(picture, 5, (folder / "a.pgm").string(), "ignored"));
    const std::vector<unsigned char> pgm = bytesOf(folder / "a.pgm");
    const std::string text(pgm.begin(), pgm.end());
    EXPECT_EQ(text.rfind("P5\n", 0), 0u);
    // Searched for instead of expected at a fixed place, so other header lines may come before it.
    // The searched text is 9 characters long, which is the 9 in the size check below.
    const std::size_t size = text.find("\n6 4\n255\n");
    ASSERT_NE(size, std::string::npos);
    EXPECT_EQ(pgm.size(), size + 9 + 24) << "the header, then 6 x 4 grey bytes";

    for (int mode : {6, 7}) {
        const fs::path bmp = folder / ("b" + std::to_string(mode) + ".bmp");
        ASSERT_TRUE(RenderedFile::writeStill(picture, mode, bmp.string(), "ignored"));
        std::vector<unsigned char> b = bytesOf(bmp);
        // Guards the indexing below, which reads up to byte 24.
        ASSERT_GE(b.size(), 30u);
        EXPECT_EQ(b[0], 'B');
        // The BMP file header takes 14 bytes, so the next header starts here with its own length.
        EXPECT_EQ(b[14], 12) << "the 12-byte core header";
        // Two bytes, low one first: 6 | 0 << 8 is 6.
        EXPECT_EQ(b[18] | b[19] << 8, 6) << "width";
        EXPECT_EQ(b[20] | b[21] << 8, 4) << "height";
        EXPECT_EQ(b[24], mode == 6 ? 1 : 8) << "bits per pixel";
    }

    const fs::path png = folder / "c.png";
    ASSERT_TRUE(RenderedFile::writeStill(picture, 8, png.string(), "<skeleton>x</skeleton>"));
    const ChunkWalk walk = walkChunks(bytesOf(png), "\x89PNG\r\n\x1a\n");
    ASSERT_TRUE(walk.signatureMatches && walk.complete);
    ASSERT_FALSE(walk.all("IHDR").empty());
    // IHDR data opens with width and then height, four bytes each with the high byte first.
    EXPECT_EQ(bigEndian32(walk.all("IHDR")[0]->data.data()), 6u);
    EXPECT_EQ(bigEndian32(walk.all("IHDR")[0]->data.data() + 4), 4u);
    EXPECT_EQ(ImageGray::readDescription(png.string()), "<skeleton>x</skeleton>");
    expectOnly({"a.pgm", "b6.bmp", "b7.bmp", "c.png"});
}

// The MNG tick rate of an interval above a second is 0, which the writer takes as it is.
TEST_F(RenderedFileTest, AnimationWithItsTickRate) {
    ImageDensity second(6, 4, false);
    second.addPoint(0, 0);
    second.draw();
    // The same picture stands in the list twice, and the file must still hold three images, one
    // per entry.
    std::vector<Image*> frames = {&picture, &second, &picture};
    for (int ticks : {25, 0}) {
        const fs::path mng = folder / ("t" + std::to_string(ticks) + ".mng");
        ASSERT_TRUE(RenderedFile::writeAnimation(frames, mng.string(), ticks, "<zoom>z</zoom>"));
        const ChunkWalk walk = walkChunks(bytesOf(mng), "\x8aMNG\r\n\x1a\n");
        ASSERT_TRUE(walk.signatureMatches && walk.complete);
        ASSERT_EQ(walk.all("MHDR").size(), 1u);
        // The tick rate is the third four-byte field of MHDR, after width and height, hence offset
        // 8.
        EXPECT_EQ(bigEndian32(walk.all("MHDR")[0]->data.data() + 8), static_cast<unsigned>(ticks));
        EXPECT_EQ(walk.all("IHDR").size(), 3u);
        EXPECT_EQ(walk.types().back(), "MEND");
    }
    // An empty list is refused, and the folder check below shows that no file was created for it.
    EXPECT_FALSE(RenderedFile::writeAnimation({}, (folder / "none.mng").string(), 25, ""));
    expectOnly({"t0.mng", "t25.mng"});
}

// A save that fails leaves what was there; one that succeeds replaces the whole file.
TEST_F(RenderedFileTest, FailedSavesKeepTheOldFile) {
    const fs::path target = folder / "old.png";
    // Far longer than a PNG of 24 pixels, so a save that overwrote only the beginning would show
    // in the file size.
    const std::string old(100000, 'x');
    writeText(target, old);
    EXPECT_FALSE(RenderedFile::writeStill(picture, 4, target.string(), "")) << "not a still mode";
    EXPECT_FALSE(RenderedFile::writeAnimation({}, target.string(), 25, ""));
    EXPECT_EQ(bytesOf(target).size(), old.size());
    // Here the parent folder does not exist; in the next case a directory already holds the target
    // name and must survive.
    EXPECT_FALSE(RenderedFile::writeStill(picture, 8, (folder / "missing" / "a.png").string(), ""));
    fs::create_directory(folder / "taken.pgm");
    EXPECT_FALSE(RenderedFile::writeStill(picture, 5, (folder / "taken.pgm").string(), ""));
    EXPECT_TRUE(fs::is_directory(folder / "taken.pgm"));
    expectOnly({"old.png", "taken.pgm"});

    // The same target as in the refused saves above, this time with a valid mode.
    ASSERT_TRUE(RenderedFile::writeStill(picture, 8, target.string(), "new"));
    EXPECT_LT(bytesOf(target).size(), old.size()) << "no rest of the old file";
    EXPECT_EQ(ImageGray::readDescription(target.string()), "new");
    expectOnly({"old.png", "taken.pgm"});
}

} // namespace
