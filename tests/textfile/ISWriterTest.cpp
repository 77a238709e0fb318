/*
 * Checks the exact text IS produces: one element line per put, blocks that wrap and indent a
 * child's finished text, and bare tags from open and close. Nested output is built from the inside
 * out, since putBlock takes the child as a string, so a child must be complete before its parent
 * embeds it.
 */
#include "IS.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(ISWriter, PutWritesOneTrimmedElementLinePerValue) {
    struct Case {
        // A callable per case lets one table exercise put with int, long, bool, float, double and
        // string arguments, each keeping its own static type. The smallest int is written as
        // -2147483647 - 1 because the literal 2147483648 does not fit in an int.
        std::function<void(IS&)> write;
        const char* line;
    } cases[] = {
        {[](IS& s) { s.put("nbFunction", 3); }, "<nbFunction>3</nbFunction>\n"},
        {[](IS& s) { s.put("count", -2147483647 - 1); }, "<count>-2147483648</count>\n"},
        {[](IS& s) { s.put("points", 9000000000L); }, "<points>9000000000</points>\n"},
        {[](IS& s) { s.put("color", true); }, "<color>true</color>\n"},
        {[](IS& s) { s.put("color", false); }, "<color>false</color>\n"},
        {[](IS& s) { s.put("x1", 0.5f); }, "<x1>0.500000</x1>\n"},
        {[](IS& s) { s.put("x1", 1e-7f); }, "<x1>0.000000</x1>\n"},
        {[](IS& s) { s.put("x1", 123456.7f); }, "<x1>123456.703125</x1>\n"},
        {[](IS& s) { s.put("x1", 0.5 - 2.5); }, "<x1>-2.000000</x1>\n"},
        {[](IS& s) { s.put("name", "dragon"); }, "<name>dragon</name>\n"},
        {[](IS& s) { s.put("name", std::string("  two words \t\r\n \n")); },
         "<name>  two words</name>\n"},
        {[](IS& s) { s.put("name", "\n\n"); }, "<name></name>\n"},
        {[](IS& s) { s.put("nextX", "+ * y y2 yc"); }, "<nextX>+ * y y2 yc</nextX>\n"},
    };
    for (const Case& c : cases) {
        // A new writer for each case keeps earlier output from accumulating in str().
        IS writer;
        c.write(writer);
        EXPECT_EQ(writer.str(), c.line);
    }
}

TEST(ISWriter, LinesFollowEachOtherAndCarryTheLevelIndent) {
    // Level 2 puts eight spaces before each line, four per level.
    IS writer(2);
    writer.put("a", 1);
    writer.put("b", "x");
    EXPECT_EQ(writer.str(), "        <a>1</a>\n        <b>x</b>\n");
}

TEST(ISWriter, PutBlockIndentsTheChildOneLevel) {
    IS child;
    child.put("x1", 0.5f);
    child.put("y1", 1.0f);
    IS parent;
    // The child's two lines each gain four spaces, and its final newline adds no blank line before
    // the closing tag.
    parent.putBlock("function", child.str());
    EXPECT_EQ(parent.str(), "<function>\n"
                            "    <x1>0.500000</x1>\n"
                            "    <y1>1.000000</y1>\n"
                            "</function>\n");
}

TEST(ISWriter, PutBlockOfAnEmptyChildWritesAnIndentedEmptyLine) {
    IS parent;
    // An empty child still counts as one line, so the indent and a newline appear between the
    // tags.
    parent.putBlock("skeleton", "");
    EXPECT_EQ(parent.str(), "<skeleton>\n    \n</skeleton>\n");
}

TEST(ISWriter, NestedBlocksAddOneIndentPerDepth) {
    IS leaf;
    leaf.put("xc", 0.0f);
    IS middle;
    middle.put("nb", 1);
    middle.putBlock("function", leaf.str());
    IS top(1);
    // Indents add up: the xc line gets four spaces from the function block, four from the skeleton
    // block and four from the top writer's level 1, twelve in all.
    top.putBlock("skeleton", middle.str());
    EXPECT_EQ(top.str(), "    <skeleton>\n"
                         "        <nb>1</nb>\n"
                         "        <function>\n"
                         "            <xc>0.000000</xc>\n"
                         "        </function>\n"
                         "    </skeleton>\n");
}

TEST(ISWriter, OpenAndCloseNestByName) {
    IS writer;
    writer.open("a");
    writer.open("b");
    // close takes no name, so the writer has to remember the open ones: the first call ends b, the
    // second a.
    writer.close();
    writer.close();
    EXPECT_EQ(writer.str(), "<a><b></b></a>");
}
