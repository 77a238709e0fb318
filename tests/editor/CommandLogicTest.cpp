/*
 * Checks the small decisions behind the editor's commands without opening a window: reading the
 * number of maps for a new skeleton, cutting and pasting maps, stepping through the slots, naming
 * a Fractint entry and refusing a file name with a wildcard. Most tests run a table of inputs. The
 * clipboard tests instead change a skeleton and then check its map count, its selection and the
 * maps themselves. Slot 0 holds the general frame, and the maps start at slot 1.
 */
#include "FractintEntry.h"
#include "FunctionCountQuestion.h"
#include "SaveName.h"
#include "SkeletonClipboard.h"
#include "SlotStep.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exact comparison is right here because maps are copied, not recalculated.
bool sameFunction(const Function& a, const Function& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.xc == b.xc &&
           a.yc == b.yc;
}

// A skeleton of n maps, each told apart by its centre.
Skeleton numbered(int n) {
    // Map i gets its centre at 0.01 x i, so after a cut or paste the centre tells which map sits
    // in a slot. The probabilities are computed once all maps are set.
    Skeleton s(n);
    for (int i = 1; i <= n; ++i)
        s.functions[i] = Function(0.3f, 0, 0, 0.3f, 0.01f * i, 0);
    s.computeProbabilities();
    return s;
}

struct CountCase {
    const char* answer;
    bool accepted;
    int count;
    const char* nextProposal;
};

TEST(NewSkeletonQuestion, AcceptsOneToSixtyFourAndProposesTheLastAnswer) {
    // Text after the number is allowed, so " 7 maps" gives 7, and text without a number counts as
    // 0. A refused number is still proposed next time, and one too large for an int is proposed as
    // 2147483647.
    const CountCase cases[] = {
        {"4", true, 4, "4"},    {"1", true, 1, "1"},
        {"64", true, 64, "64"}, {"0", false, 0, "0"},
        {"65", false, 0, "65"}, {"abc", false, 0, "0"},
        {"-3", false, 0, "-3"}, {" 7 maps", true, 7, "7"},
        {"", false, 0, "0"},    {"99999999999", false, 0, "2147483647"},
    };
    for (const CountCase& c : cases) {
        // A new question for each row, because an answer changes the next proposal.
        FunctionCountQuestion question;
        // -1 is not a valid count, so it shows that a refused answer leaves the variable alone.
        int count = -1;
        EXPECT_EQ(question.answer(c.answer, count), c.accepted) << c.answer;
        EXPECT_EQ(count, c.accepted ? c.count : -1) << c.answer;
        EXPECT_EQ(question.proposal(), c.nextProposal) << c.answer;
    }
}

TEST(NewSkeletonQuestion, FirstProposalIsTwo) {
    EXPECT_EQ(FunctionCountQuestion().proposal(), "2");
}

TEST(SkeletonClipboard, CutOfTheOnlyMapKeepsItButFillsTheClipboard) {
    Skeleton one(1);
    one.functions[1] = Function(0.4f, 0.1f, -0.1f, 0.4f, 0.2f, 0.3f);
    Function clipboard;
    // The result says whether a map was removed, not whether the clipboard was filled.
    EXPECT_FALSE(SkeletonClipboard::cut(one, clipboard));
    EXPECT_EQ(one.nb, 1);
    EXPECT_EQ(one.selectedFunction, 1);
    EXPECT_TRUE(sameFunction(one.functions[1], Function(0.4f, 0.1f, -0.1f, 0.4f, 0.2f, 0.3f)));
    EXPECT_TRUE(sameFunction(clipboard, one.functions[1]));
}

TEST(SkeletonClipboard, CutOfTheGeneralFrameCopiesIt) {
    Skeleton s = numbered(3);
    s.functions[0] = Function(2, 0, 0, 2, 0.5f, 0);
    s.selectedFunction = 0;
    Function clipboard;
    EXPECT_TRUE(SkeletonClipboard::cut(s, clipboard));
    EXPECT_TRUE(sameFunction(clipboard, Function(2, 0, 0, 2, 0.5f, 0)));
    EXPECT_EQ(s.nb, 2);
}

TEST(SkeletonClipboard, CutThenPasteMovesTheMapToTheEnd) {
    Skeleton s = numbered(3);
    s.selectedFunction = 1;
    Function clipboard;
    ASSERT_TRUE(SkeletonClipboard::cut(s, clipboard));
    ASSERT_TRUE(SkeletonClipboard::paste(s, clipboard));
    EXPECT_EQ(s.nb, 3);
    EXPECT_EQ(s.selectedFunction, 3);
    // The last map fills the gap instead of the others moving down: centres 0.01, 0.02, 0.03
    // become 0.03, 0.02 after the cut, and the paste adds 0.01 in slot 3.
    EXPECT_FLOAT_EQ(s.functions[1].xc, 0.03f);
    EXPECT_FLOAT_EQ(s.functions[3].xc, 0.01f);
}

TEST(SkeletonClipboard, PasteStopsAtSixtyFourMaps) {
    // One below the limit, so the first paste succeeds and the second is refused.
    Skeleton s = numbered(63);
    Function extra(0.2f, 0, 0, 0.2f, -0.5f, -0.5f);
    ASSERT_TRUE(SkeletonClipboard::paste(s, extra));
    EXPECT_EQ(s.nb, 64);
    EXPECT_EQ(s.selectedFunction, 64);
    // Taken before the refused paste, to show that it changes no slot, the general frame included.
    Skeleton full = s;
    EXPECT_FALSE(SkeletonClipboard::paste(s, extra));
    EXPECT_EQ(s.nb, 64);
    EXPECT_EQ(s.selectedFunction, 64);
    for (int i = 0; i < NBM; ++i)
        EXPECT_TRUE(sameFunction(s.functions[i], full.functions[i])) << i;
}

struct SlotCase {
    int selected, nb, previous, next;
};

TEST(SlotStep, WrapsThroughTheGeneralFrame) {
    // The slots form a ring of nb + 1 places with the general frame at 0. With two maps, next goes
    // 0, 1, 2 and back to 0; with one map, both directions from slot 1 lead to 0.
    const SlotCase cases[] = {
        {1, 2, 0, 2}, {0, 2, 2, 1}, {2, 2, 1, 0}, {1, 1, 0, 0}, {0, 1, 1, 1}, {64, 64, 63, 0},
    };
    for (const SlotCase& c : cases) {
        EXPECT_EQ(SlotStep::previous(c.selected, c.nb), c.previous) << c.selected << "/" << c.nb;
        EXPECT_EQ(SlotStep::next(c.selected, c.nb), c.next) << c.selected << "/" << c.nb;
    }
}

TEST(FractintEntry, NameIsTheBaseNameBeforeItsFirstDot) {
    // Dots in folder names do not count, and neither does a dot that opens the file name:
    // .hidden.ifs gives hidden.
    const std::pair<const char*, const char*> cases[] = {
        {"work/my.dir/fractal.ifs", "fractal"},
        {"C:/my.dir/fractal.ifs", "fractal"},
        {"/tmp/dragon.ifs", "dragon"},
        {"/tmp/dragon.v2.ifs", "dragon"},
        {"/tmp/plain", "plain"},
        {"plain", "plain"},
        {"./here.ifs", "here"},
        {"/tmp/.hidden.ifs", "hidden"},
        {"fern.", "fern"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(FractintEntry::nameOf(path), name) << path;
}

TEST(FractintEntry, DragonExportUsesTheCutName) {
    // Each row holds four matrix values, two for the shift and last the probability, 0.5 for each
    // of the two maps.
    std::string text = Skeleton("dragon").toFractint(FractintEntry::nameOf("/tmp/dragon.v2.ifs"));
    EXPECT_EQ(text, "dragon { ; exported from Torva\n"
                    "  0.500000 -0.500000 0.500000 0.500000 -0.250000 0.000000 0.500000\n"
                    "  -0.500000 -0.500000 0.500000 -0.500000 0.250000 0.000000 0.500000\n"
                    "}\n");
}

} // namespace

TEST(SaveName, AWildcardInTheFileNameIsRefused) {
    // Only the part after the last slash is checked, so a star in a folder name passes. Square
    // brackets do not count as wildcards.
    const struct {
        const char* path;
        bool wildcard;
    } cases[] = {
        {"/home/me/*.mng", true}, {"*.png", true},          {"/tmp/shot?.bmp", true},
        {"/tmp/a*b/still.png", false}, {"/home/me/still.png", false}, {"photo[1].png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveName::holdsWildcard(c.path), c.wildcard) << c.path;
}
