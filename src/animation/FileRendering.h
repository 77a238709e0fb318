#pragma once

#include <string>

class Torva;

// Rendering to files. A still picture (format 0 PGM, 1 BMP bitmap, 2 BMP gray-level, 3 PNG) is
// calculated at the saved-image size for as long as the user likes and saved with the space
// bar; an animation (format 4, MNG) is calculated one cycle at the animation size and then
// saved, unless the space bar cancelled it. The saving is the editor's (RenderedFileSave).
class FileRendering {
public:
    static constexpr int mngFormat = 4;

    // Calculates a still picture of format 0..3 until the mode changes.
    static void renderStill(Torva& window, int format);
    // Calculates one cycle of an animation of the kind for an MNG file; returns the description
    // the file carries. The mode is still 9 unless the rendering was cancelled.
    static std::string renderAnimation(Torva& window, int kind);
};
