#pragma once

#include <vector>

class Image;

// The engine's list of owned animation frames.
class FrameList {
public:
    // Deletes every frame and empties the list.
    static void clear(std::vector<Image*>& frames);
    // Appends a plain copy of each frame, last first, so that the list plays forward and back
    // (each end frame twice in a row). The copies hold the levels of the whole frames.
    static void appendReversedCopies(std::vector<Image*>& frames);
};
