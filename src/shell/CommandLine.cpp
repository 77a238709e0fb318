/*
 * Turns argv into a CommandLine value with getopt and builds the usage and version texts. A file
 * name given nowhere keeps its default member value.
 */
#include "CommandLine.h"

#include "Translate.h"
#include "Version.h"

#include <unistd.h>

CommandLine CommandLine::parse(int argc, char** argv) {
    CommandLine line;
    // In glibc a zero optind makes getopt start afresh, so parse can be called again.
    optind = 0;
    int option;
    while ((option = getopt(argc, argv, "vhp:")) != -1) {
        switch (option) {
        case 'p':
            line.paramFile = optarg;
            break;
        case 'v':
            line.action = Action::version;
            return line;
        // Takes -h as well as unknown options and a -p without its argument.
        default:
            line.action = Action::usage;
            return line;
        }
    }
    if (optind < argc)
        line.skeletonFile = argv[optind++];
    // A second file name asks for the usage text, though the first stays in skeletonFile.
    if (optind < argc)
        line.action = Action::usage;
    return line;
}

std::string CommandLine::usageText() {
    std::string text = _("Usage:");
    text += " torva [-p ";
    text += _("paramFile");
    text += ".xml] [";
    text += _("skeletonFile");
    text += ".ifs]\n";
    text += _("Please report problems at https://torva.example.org/issues\n");
    return text;
}

std::string CommandLine::versionText() {
    std::string text = std::string(torvaVersion) + "\n";
    text += _("Written by the Torva developers.\n");
    return text;
}
