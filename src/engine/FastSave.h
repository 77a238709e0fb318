#pragma once

#include <string>
#include <vector>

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

    static constexpr int maxSide = 15000;
};
