/*
 * Checks how a document's path turns into a title, a folder and a proposed path, where an empty
 * path is a document with no file yet.
 */
#include "DocumentName.h"

#include <gtest/gtest.h>

TEST(DocumentName, TitleShowsTheBaseNameAndTheModification) {
    struct Case {
        const char* path;
        bool modified;
        const char* title;
    };
    // The folder a.b has a dot of its own, yet the title is cut at the last slash and keeps the
    // extension.
    const Case cases[] = {
        {"", false, "Torva \u2014 untitled"},
        {"", true, "*Torva \u2014 untitled"},
        {"/home/a.b/fern.ifs", false, "Torva \u2014 fern.ifs"},
        {"fern.ifs", true, "*Torva \u2014 fern.ifs"},
        {"/dragon", false, "Torva \u2014 dragon"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(DocumentName::title(k.path, k.modified, "untitled"), k.title) << k.path;
}

TEST(DocumentName, FoldersAndProposals) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // A file directly under the root has the folder "/", while a bare name has none.
    const Case folders[] = {{"/home/a/fern.ifs", "/home/a"}, {"/fern.ifs", "/"},
                            {"fern.ifs", ""}, {"", ""}, {"dir/", "dir"}};
    for (const Case& k : folders)
        EXPECT_EQ(DocumentName::folderOf(k.path), k.folder) << k.path;

    EXPECT_EQ(DocumentName::proposal("/a/x.ifs", "/b", "*.ifs"), "/a/x.ifs");
    EXPECT_EQ(DocumentName::proposal("", "/b", "*.ifs"), "/b/*.ifs");
    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ(DocumentName::proposal("", "/", "*.ifs"), "/*.ifs");
    EXPECT_EQ(DocumentName::proposal("", "", "*.ifs"), "*.ifs");
}
