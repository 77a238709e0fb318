#pragma once

#include <string>

// The command line `torva [-p paramFile.xml] [skeletonFile.ifs]`, options "vhp:".
class CommandLine {
public:
    enum class Action { run, version, usage };

    Action action = Action::run;
    std::string paramFile = "param.xml";
    std::string skeletonFile;

    // Parses argv with getopt; the first -v, -h or bad option decides at once.
    static CommandLine parse(int argc, char** argv);

    static std::string usageText();
    static std::string versionText();
};
