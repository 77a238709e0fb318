/*
 * Checks the name, the stored settings and the picture file of a fast save. The name comes from a
 * broken-down time, and the settings go out as a snapshot element and are read back from a longer
 * parameter text. The file tests draw a small picture, write it as PNG into a folder of their own,
 * and then read the header bytes and the description back from disk.
 */
#include "FastSave.h"

#include "DescriptionError.h"
#include "ImageDensity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// std::tm counts years from 1900 and months from 0, so December 2003 is stored as 103 and 11. The
// fields not set here, such as the weekday, stay zero.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// A seconds value of 60 is legal in std::tm for a leap second and is printed as it stands, not
// carried into the next minute.
TEST(FastSaveName, DateAndTimeWithLeadingZeros) {
    const struct {
        std::tm time;
        const char* name;
    } cases[] = {
        {localTime(2003, 12, 24, 9, 5, 7), "20031224_09h05m07s.png"},
        {localTime(2000, 1, 1, 0, 0, 0), "20000101_00h00m00s.png"},
        {localTime(1999, 10, 31, 23, 59, 60), "19991031_23h59m60s.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FastSave::fileName(c.time), c.name);
}

// Only the width is set, so the height of 96 and the 1000000 iterations pin the defaults as well
// as the layout.
TEST(Snapshot, TextHoldsTheThreeSettingsOneLevelDeeper) {
    FastSave settings;
    settings.width = 320;
    EXPECT_EQ(settings.snapshotText(0), "<snapshot>\n"
                                        "    <width>320</width>\n"
                                        "    <height>96</height>\n"
                                        "    <iterations>1000000</iterations>\n"
                                        "</snapshot>\n");
}

// The element is found inside its parent and at a deeper indentation. All three values differ from
// the defaults, so none can pass by being left alone.
TEST(Snapshot, ReadBackFromAParameterText) {
    FastSave written;
    written.width = 64;
    written.height = 48;
    written.iterations = 5000;
    FastSave read;
    read.readSnapshot("<parameters>\n" + written.snapshotText(1) + "</parameters>\n");
    EXPECT_EQ(read.width, 64);
    EXPECT_EQ(read.height, 48);
    EXPECT_EQ(read.iterations, 5000);
}

// Without a snapshot element the width stays at the 200 set before; it does not fall back to the
// default of 128.
TEST(Snapshot, MissingElementChangesNothing) {
    FastSave settings;
    settings.width = 200;
    settings.readSnapshot("<parameters><previewSize>0.4</previewSize></parameters>");
    EXPECT_EQ(settings.width, 200);
    EXPECT_EQ(settings.height, 96);
    EXPECT_EQ(settings.iterations, 1000000);
}

// Once the element exists, a missing child counts as 0 and does not keep its earlier value. Zero
// iterations are accepted, but a side of 0 is replaced by its default and its name is added to the
// corrected list.
TEST(Snapshot, MissingChildren) {
    FastSave settings;
    settings.width = 200;
    std::vector<std::string> corrected;
    settings.readSnapshot("<snapshot><width>300</width><height>100</height></snapshot>",
                          &corrected);
    EXPECT_EQ(settings.width, 300);
    EXPECT_EQ(settings.height, 100);
    EXPECT_EQ(settings.iterations, 0);
    EXPECT_TRUE(corrected.empty());

    // The width is 300 and the height 100 from the first reading, so getting 128 and 96 shows that
    // the defaults are used and not the previous sides.
    settings.readSnapshot("<snapshot><iterations>7</iterations></snapshot>", &corrected);
    EXPECT_EQ(settings.width, 128) << "a missing side makes no picture: the default is used";
    EXPECT_EQ(settings.height, 96);
    EXPECT_EQ(settings.iterations, 7);
    EXPECT_EQ(corrected, (std::vector<std::string>{"snapshot width", "snapshot height"}));
}

// Gives each test an empty folder under the system's temporary directory. The process id and the
// test name are part of the folder name, so tests running in parallel do not delete each other's
// files.
class FastSavePng : public ::testing::Test {
protected:
    void SetUp() override {
        const char* test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = std::filesystem::temp_directory_path() /
                 ("torva-fastsave-" + std::to_string(getpid()) + "-" + test);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads four bytes, highest first, as PNG stores its integers. The cast matters where char is
    // signed: the width 128 ends in the byte 0x80, which would otherwise be sign-extended and set
    // all the higher bits.
    static unsigned bigEndian(const std::string& bytes, std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    }

    std::filesystem::path folder;
};

TEST_F(FastSavePng, WritesThePictureWithItsDescription) {
    ImageDensity picture(128, 96, false, 0, 0, 0);
    picture.addPoint(3, 4);
    picture.draw();
    std::string path = (folder / "20031224_09h05m07s.png").string();
    ASSERT_TRUE(FastSave::writePng(path, picture, "<skeleton>text</skeleton>\n"));
    std::string bytes = bytesOf(path);
    // The header fields read below end at byte 23, so a shorter file has to stop the test here.
    ASSERT_GT(bytes.size(), 24u);
    // A PNG starts with an 8-byte signature and the 4-byte length of the first chunk, so the
    // chunk's type is at 12, the width at 16 and the height at 20.
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndian(bytes, 16), 128u);
    EXPECT_EQ(bigEndian(bytes, 20), 96u);
    EXPECT_EQ(ImageGray::readDescription(path), "<skeleton>text</skeleton>\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
}

// The two pictures differ in width as well as in text, so both the pixels and the description must
// come from the second one.
TEST_F(FastSavePng, ReplacesAPictureOfTheSameSecond) {
    std::string path = (folder / "same.png").string();
    ImageDensity first(16, 16, false, 0, 0, 0);
    first.draw();
    ASSERT_TRUE(FastSave::writePng(path, first, "first"));
    ImageDensity second(32, 8, false, 0, 0, 0);
    second.draw();
    ASSERT_TRUE(FastSave::writePng(path, second, "second"));
    EXPECT_EQ(ImageGray::readDescription(path), "second");
    EXPECT_EQ(bigEndian(bytesOf(path), 16), 32u);
}

// A failed write reports false and does not create the missing folder.
TEST_F(FastSavePng, MissingDirectoryFails) {
    ImageDensity picture(8, 8, false, 0, 0, 0);
    picture.draw();
    EXPECT_FALSE(FastSave::writePng((folder / "gone" / "x.png").string(), picture, "d"));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

} // namespace
