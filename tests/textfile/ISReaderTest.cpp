/*
 * Checks how the static readers of IS cut text at marks and tags, using literal strings. The
 * expectations treat a missing close mark in two ways: a reader that returns one piece gives the
 * rest of the text, while a reader that returns a list drops the unfinished piece. The last test
 * ties the two halves of IS together by building a document with put and putBlock and reading the
 * values back.
 */
#include "IS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pieces = std::vector<std::string>;

TEST(ISReader, BetweenFindsTheFirstOpenMarkAndTheNextCloseMark) {
    // An empty open mark matches at the very start, so the fourth case yields all text before the
    // bracket. In the last case the leading ] is ignored, because the close mark counts only after
    // the open one.
    struct Case {
        const char* text;
        const char* open;
        const char* close;
        const char* piece;
    } cases[] = {
        {"a[b]c[d]", "[", "]", "b"},
        {"no marks here", "[", "]", ""},
        {"head [rest of it", "[", "]", "rest of it"},
        {"0.5 0.1 0.2 0.3]\n", "", "]", "0.5 0.1 0.2 0.3"},
        {"x<a>", "<a>", "</a>", ""},
        {"]early [late]", "[", "]", "late"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IS::between(c.text, c.open, c.close), c.piece) << c.text;
}

TEST(ISReader, ElementReturnsRawContentIncludingNestedLines) {
    std::string text = "<skeleton>\n    <nb>2</nb>\n</skeleton>\n<nb>7</nb>";
    EXPECT_EQ(IS::element(text, "skeleton"), "\n    <nb>2</nb>\n");
    // The search ignores nesting: the nb inside skeleton comes first in the text, so the result is
    // 2 and not the top-level 7.
    EXPECT_EQ(IS::element(text, "nb"), "2");
    EXPECT_EQ(IS::element(text, "missing"), "");
    EXPECT_EQ(IS::element("<open>never closed\n", "open"), "never closed\n");
}

TEST(ISReader, ElementsDropsAnUnclosedLastElement) {
    std::string text = "<function>1</function>\n<function>2</function>\n"
                       "<function>\n  3\n</function>\n<function>4";
    EXPECT_EQ(IS::elements(text, "function"), (Pieces{"1", "2", "\n  3\n"}));
}

TEST(ISReader, BetweenAllGivesNonOverlappingPiecesInOrder) {
    EXPECT_EQ(IS::betweenAll("(a)(b)x(c", "(", ")"), (Pieces{"a", "b"}));
    // The piece runs from the first ( to the first ), which gives "(a"; the remaining "b)" has no
    // open mark, so nothing follows.
    EXPECT_EQ(IS::betweenAll("((a)b)", "(", ")"), (Pieces{"(a"}));
    EXPECT_EQ(IS::betweenAll("a;b;c", "", ";"), (Pieces{"a", "b"}));
    EXPECT_EQ(IS::betweenAll("", "(", ")"), Pieces{});
}

TEST(ISReader, BetweenAllWithTwoEmptyMarksEnds) {
    // Two empty marks match without consuming a character, so a plain repeat-until-not-found loop
    // would never advance.
    EXPECT_EQ(IS::betweenAll("abc", "", ""), Pieces{});
}

TEST(ISReader, TrimRightRemovesTrailingBlanksOnly) {
    EXPECT_EQ(IS::trimRight("  a b \t\r\n "), "  a b");
    EXPECT_EQ(IS::trimRight(" \n\t\r"), "");
    EXPECT_EQ(IS::trimRight(""), "");
    // A vertical tab is not among the trimmed characters, even at the end.
    EXPECT_EQ(IS::trimRight("a\vb\v"), "a\vb\v");
}

TEST(ISReader, ReadsBackWhatTheWriterWrote) {
    IS function;
    function.put("x1", -0.25f);
    function.put("name", "left arm");
    IS document;
    document.put("nbFunction", 1);
    document.putBlock("function", function.str());
    std::vector<std::string> functions = IS::elements(document.str(), "function");
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(IS::element(functions[0], "x1"), "-0.250000");
    EXPECT_EQ(IS::element(functions[0], "name"), "left arm");
    EXPECT_EQ(IS::element(document.str(), "nbFunction"), "1");
}
