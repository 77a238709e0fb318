#pragma once

#include <iosfwd>
#include <string>

class Torva;

// The parameter file and the skeleton file taken into account at start-up. Problems are
// reported on the given error stream and never stop the program.
class StartupFiles {
public:
    StartupFiles(const std::string& paramFile, std::ostream& errors);

    // Before any window exists: the drawing-area size the parameter file asks for. A missing or
    // unusable frameWidth or frameHeight keeps that side's default.
    void drawingAreaSize(int& width, int& height) const;
    // After the main window exists: its settings from the parameter file.
    void applyParameters(Torva& window) const;
    // The skeleton file named on the command line, if any, into the current skeleton; true
    // when it was read.
    bool applySkeleton(Torva& window, const std::string& skeletonFile) const;

    static constexpr int defaultWidth = 600;
    static constexpr int defaultHeight = 450;

private:
    std::string paramFile_;
    std::string text_;
    bool usable_;
    std::ostream& errors_;
};
