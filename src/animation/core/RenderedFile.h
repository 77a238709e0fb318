#pragma once

#include <string>
#include <vector>

class Image;
class ImageGray;

// Writing a rendered picture or animation to the file the user chose. The file is written
// whole into memory first and then replaces the target in one step (a temporary file in the
// same folder renamed over it), so a failed save leaves the file it was replacing as it was.
// Rendering modes: 5 PGM, 6 BMP bitmap, 7 BMP gray-level, 8 PNG, 9 MNG.
class RenderedFile {
public:
    static constexpr int firstMode = 5;
    static constexpr int mngMode = 9;

    static bool isRenderingMode(int mode) { return mode >= firstMode && mode <= mngMode; }
    // The file chooser's filter, which is also the name it proposes: "*.pgm", "*.bmp", ...
    static const char* filter(int mode);
    // The short name of the format in the message of a failed save: PGM, BMP, PNG or MNG.
    static const char* formatLabel(int mode);
    // The MNG tick rate of frames shown every intervalFrame milliseconds: 1000 / intervalFrame,
    // 0 above a second; an interval below 1 ms counts as 1 ms.
    static int ticksPerSecond(int intervalFrame);

    // A still picture in rendering mode 5 to 8; the description goes into PNG files only.
    static bool writeStill(const ImageGray& image, int mode, const std::string& path,
                           const std::string& description);
    static bool writeAnimation(const std::vector<Image*>& frames, const std::string& path,
                               int ticksPerSecond, const std::string& description);
};
