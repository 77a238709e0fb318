#pragma once

#include <string>

class Torva;

// Rendering to files. A still picture (format 0 PGM, 1 BMP bitmap, 2 BMP gray-level, 3 PNG) is
// calculated at the saved-image size for as long as the user likes and saved with the space
// bar; an animation (format 4, MNG) is calculated one cycle at the animation size and then
// saved, unless the space bar cancelled it.
class FileRendering {
public:
    static constexpr int mngFormat = 4;

    // Starts a rendering: format 0..3 for a still picture, 4 for an animation of the kind.
    static void renderToFile(Torva& window, int format, int kind);
    // Asks for a file name and writes the rendered picture (modes 5 to 8) or animation (mode 9)
    // with the description; other modes do nothing. Ends in editing mode, also when cancelled.
    static void saveRendered(Torva& window, int mode, const std::string& description);

private:
    static void renderAnimation(Torva& window, int kind);
    static bool write(Torva& window, int mode, const std::string& path,
                      const std::string& description);
};
