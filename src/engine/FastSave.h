#pragma once

#include <ctime>
#include <string>
#include <vector>

class ImageGray;

// The fast-save directory and the snapshot settings (size and points of a fast-save picture).
class FastSave {
public:
    std::string directory; // ends with "/" when set
    int width = 128;
    int height = 96;
    int iterations = 1000000;

    // The element snapshot with width, height and iterations, at the given level.
    std::string snapshotText(int level) const;
    // Takes the three settings from the first snapshot element of text; none: unchanged. A size
    // that makes no picture keeps its default and a negative count becomes 0; the names of such
    // settings are appended to correctedKeys when it is given.
    void readSnapshot(const std::string& text, std::vector<std::string>* correctedKeys = nullptr);

    // The name of a fast-save picture taken at the given local time: 20031224_09h05m07s.png.
    static std::string fileName(const std::tm& local);
    // Writes image as a PNG with the description text to path. The file is replaced only once
    // the picture is complete: a failed write leaves an existing file as it was.
    static bool writePng(const std::string& path, const ImageGray& image,
                         const std::string& description);
};
