/*
 * Checks the import of Fractint text, which works in two stages: read splits a text into named
 * entries, and toSkeleton turns one entry into maps. The stages fail separately. A text whose
 * braces or names do not work out is refused by read, while an entry with bad numbers is still
 * returned with its problem recorded and is refused by toSkeleton. The helpers send exported text
 * through both stages and compare the result with the skeleton it came from.
 */
#include "FractintReader.h"
#include "Skeleton.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using FractintReaderTest = SystemFixture;

namespace {

// Maps are numbered from 1, so slot 0 is not compared and a caller that cares about it has to
// check it. The probabilities have their own fixed tolerance.
void expectSameMaps(const Skeleton& read, const Skeleton& written, float tolerance) {
    // A failure here leaves only this helper, before the loop can compare maps that one side
    // lacks; the calling test goes on.
    ASSERT_EQ(read.nb, written.nb);
    for (int i = 1; i <= written.nb; ++i) {
        const Function& a = read.functions[i];
        const Function& b = written.functions[i];
        const float got[] = {a.x1, a.y1, a.x2, a.y2, a.xc, a.yc};
        const float want[] = {b.x1, b.y1, b.x2, b.y2, b.xc, b.yc};
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], want[k], tolerance) << "map " << i << " coefficient " << k;
        EXPECT_NEAR(read.probabilities[i], written.probabilities[i], 1e-5f) << "map " << i;
    }
}

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. If nothing was
// read, the check for an empty list keeps entries[0] from being touched and the unconverted
// skeleton is returned.
Skeleton imported(const std::string& text) {
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason error;
    EXPECT_TRUE(FractintReader::read(text, entries, error)) << error.text();
    Skeleton s("triangle");
    if (!entries.empty()) {
        EXPECT_TRUE(FractintReader::toSkeleton(entries[0], s)) << entries[0].problem.text();
    }
    return s;
}

} // namespace

TEST_F(FractintReaderTest, ExportThenImportGivesTheSameMaps) {
    Skeleton dragon;
    expectSameMaps(imported(dragon.toFractint("dragon")), dragon, 1e-6f);

    // 64 is the largest number of maps an entry may have. Map 17 is selected first to show that
    // the selection does not travel with the text: the import ends with map 1 selected.
    Skeleton many(64);
    many.randomize();
    many.selectedFunction = 17;
    Skeleton back = imported(many.toFractint("/tmp/my.dir/many"));
    expectSameMaps(back, many, 1e-6f);
    EXPECT_EQ(back.selectedFunction, 1);
    EXPECT_TRUE(back.functions[0].isIdentity());
}

TEST_F(FractintReaderTest, EntriesOfAFileWithCommentsAndProbabilitiesIgnored) {
    // Mixes the accepted spellings: comments after a semicolon, blanks or commas between numbers,
    // a name that touches its brace, and a mark in parentheses that does not become part of the
    // name.
    const std::string text = "; a library of two\n"
                             "fern {  ; Barnsley\n"
                             "  0 0 0 .16 0 0 .01\n"
                             "  .85 .04 -.04 .85 0 1.6 .85 ; the big one\n"
                             "}\n"
                             "Cube (3D) {\n 1 2 3 4 5 6 7 8 9 10 11 12 1\n}\n"
                             "pair{0.5 0 0 0.5 -0.25 0 0.9 0.5,0,0,0.5,0.25,0,0.1}";
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason error;
    ASSERT_TRUE(FractintReader::read(text, entries, error)) << error.text();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "fern");
    EXPECT_EQ(entries[1].name, "Cube");
    EXPECT_EQ(entries[2].name, "pair");
    EXPECT_EQ(entries[1].problem.text(), "a three-dimensional entry");
    // The lookup ignores case and returns a pointer into the vector, so the result is valid only
    // while entries keeps its storage.
    EXPECT_EQ(FractintReader::find(entries, "CUBE"), &entries[1]);
    EXPECT_EQ(FractintReader::find(entries, "none"), nullptr);

    Skeleton s;
    EXPECT_FALSE(FractintReader::toSkeleton(entries[1], s));
    // A refused entry has to leave the target as it was, here still equal to a default skeleton.
    EXPECT_EQ(s.toText(0, false), Skeleton().toText(0, false));
    ASSERT_TRUE(FractintReader::toSkeleton(entries[0], s));
    EXPECT_EQ(s.nb, 2);
    // The text lists the factors of the new x first, so in .85 .04 -.04 .85 the second number
    // multiplies y and lands in x2, and the third lands in y1. The Function constructor takes y1
    // before x2.
    const Function& big = s.functions[2];
    EXPECT_FLOAT_EQ(big.x1, 0.85f);
    EXPECT_FLOAT_EQ(big.x2, 0.04f);
    EXPECT_FLOAT_EQ(big.y1, -0.04f);
    EXPECT_FLOAT_EQ(big.yc, 1.6f);
    ASSERT_TRUE(FractintReader::toSkeleton(entries[2], s));
    // The text gives 0.9 and 0.1, but both maps have the area 0.25, so the probability computed
    // from the areas is 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(s.probabilities[1], 0.5f);
}

// Texts that cannot be split into entries at all.
TEST_F(FractintReaderTest, FilesWithoutUsableStructureAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    // One bad spot refuses the whole text, even after a complete first entry. Braces inside a
    // comment do not count, so the second case has no entry.
    const Case cases[] = {
        {"", "no entry"},
        {"  ; only a comment { 1 2 3 }\n", "no entry"},
        {"<skeleton><nbFunction>2</nbFunction></skeleton>", "no entry"},
        {"{ 0.5 0 0 0.5 0 0 1 }", "an entry without a name"},
        {"open { 0.5 0 0 0.5 0 0 1", "the entry \"open\" is not closed by \"}\""},
        {"a { 0.5 0 0 0.5 0 0 1 b { 1 }", "the entry \"a\" is not closed by \"}\""},
        {"a { 0.5 0 0 0.5 0 0 1 } } b { 0.5 0 0 0.5 0 0 1 }", "a \"}\" without its \"{\""},
        {"a { 0.5 0 0 0.5 0 0 1 } trailing words", "text outside of an entry after the last one"},
    };
    for (const Case& k : cases) {
        // Begins with one entry so that the size check below notices a failed read that cleared or
        // extended the list.
        std::vector<FractintReader::Entry> entries(1);
        FractintReader::Reason error;
        EXPECT_FALSE(FractintReader::read(k.text, entries, error)) << k.text;
        EXPECT_EQ(error.text(), k.error) << k.text;
        EXPECT_EQ(entries.size(), 1u) << "entries changed for " << k.text;
    }
}

// Entries that are read but cannot become a skeleton.
TEST_F(FractintReaderTest, MalformedEntriesCarryTheirProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // A number must use up its whole token and fit a float: 1x and 1.2.3 parse only in part, and
    // 1e39 is beyond the largest float, about 3.4e38. In the last case the 3d mark decides the
    // message, not the count of 13.
    const Case cases[] = {
        {"e { }", "0 numbers, where a plane entry has seven for each map"},
        {"e { 0.5 0 0 0.5 0 0 }", "6 numbers, where a plane entry has seven for each map"},
        {"e { 0.5 0 0 0.5 0 0 1 0.5 }", "8 numbers, where a plane entry has seven for each map"},
        {"e { 0.5 0 0 zero 0 0 1 }", "\"zero\" is not a finite number"},
        {"e { 0.5 0 0 0.5 0 0 1x }", "\"1x\" is not a finite number"},
        {"e { 0.5 0 0 0.5 nan 0 1 }", "\"nan\" is not a finite number"},
        {"e { 0.5 0 0 0.5 1e39 0 1 }", "\"1e39\" is not a finite number"},
        {"e { 0.5 0 0 0.5 0 0 1.2.3 }", "\"1.2.3\" is not a finite number"},
        {"e (3d) { 1 2 3 4 5 6 7 8 9 10 11 12 13 }", "a three-dimensional entry"},
    };
    for (const Case& k : cases) {
        std::vector<FractintReader::Entry> entries;
        FractintReader::Reason error;
        ASSERT_TRUE(FractintReader::read(k.text, entries, error)) << k.text << ": " << error.text();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].problem.text(), k.problem) << k.text;
        Skeleton s;
        EXPECT_FALSE(FractintReader::toSkeleton(entries[0], s)) << k.text;
    }

    // 65 groups of seven make 455 numbers, which divides evenly, so only the limit on the number
    // of maps can object.
    std::string tooMany = "big {";
    for (int i = 0; i < 65; ++i)
        tooMany += " 0.1 0 0 0.1 0 0 0.01";
    std::vector<FractintReader::Entry> entries;
    FractintReader::Reason error;
    ASSERT_TRUE(FractintReader::read(tooMany + " }", entries, error));
    EXPECT_EQ(entries[0].problem.text(), "65 maps, more than 64");
}
