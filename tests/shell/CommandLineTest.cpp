/*
 * Feeds argument lists to the command line parser and compares the action, parameter file and
 * skeleton file it returns. The parse helper turns a list of strings into the argc and argv form
 * that main receives, and one table covers valid, conflicting and unusable arguments. The usage
 * and version texts are checked by their first line and number of lines.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Case {
    std::vector<std::string> arguments;
    CommandLine::Action action;
    std::string paramFile;
    std::string skeletonFile;
};

CommandLine parse(std::vector<std::string> arguments) {
    // Options start at argv[1], so the program name has to come first.
    arguments.insert(arguments.begin(), "torva");
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    // As for main, the array ends with a null pointer that the count leaves out. The pointers
    // refer to the local strings, which must not be changed or moved before the call.
    argv.push_back(nullptr);
    return CommandLine::parse(static_cast<int>(arguments.size()), argv.data());
}
} // namespace

TEST(CommandLine, ReadsOptionsAndTheSkeletonFileInOrder) {
    using A = CommandLine::Action;
    const Case cases[] = {
        {{}, A::run, "param.xml", ""},
        {{"dragon.ifs"}, A::run, "param.xml", "dragon.ifs"},
        {{"-p", "mine.xml"}, A::run, "mine.xml", ""},
        {{"-p", "mine.xml", "tree.ifs"}, A::run, "mine.xml", "tree.ifs"},
        {{"-v"}, A::version, "param.xml", ""},
        {{"-p", "mine.xml", "-v", "-h"}, A::version, "mine.xml", ""},
        {{"-h", "-v"}, A::usage, "param.xml", ""},
        {{"-z"}, A::usage, "param.xml", ""},
        {{"-p"}, A::usage, "param.xml", ""},
        {{"one.ifs", "two.ifs"}, A::usage, "param.xml", "one.ifs"},
    };
    // Keeps messages about bad arguments out of the test output; GetCapturedStderr after the loop
    // ends the capture.
    testing::internal::CaptureStderr();
    // The first of -v and -h decides, so -v -h gives version and -h -v usage. Values read before
    // an error stay: with two skeleton files the action is usage, yet the first name is kept.
    for (const Case& c : cases) {
        CommandLine line = parse(c.arguments);
        std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.paramFile, c.paramFile) << shown;
        EXPECT_EQ(line.skeletonFile, c.skeletonFile) << shown;
    }
    testing::internal::GetCapturedStderr();
}

TEST(CommandLine, UsageAndVersionTexts) {
    std::string usage = CommandLine::usageText();
    // Without a newline, npos + 1 wraps to 0 and the empty substring fails the comparison.
    EXPECT_EQ(usage.substr(0, usage.find('\n') + 1),
              "Usage: torva [-p paramFile.xml] [skeletonFile.ifs]\n");
    EXPECT_EQ(std::count(usage.begin(), usage.end(), '\n'), 2);
    std::string version = CommandLine::versionText();
    EXPECT_EQ(version.substr(0, version.find('\n') + 1), "1.1\n");
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 2);
}
