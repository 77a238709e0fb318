#pragma once

#include "ImageSize.h"

#include <string>

// The checks of the numbers typed into the parameters dialog. Texts are read as atoi does:
// leading digits with an optional sign, 0 when there are none.
class ValidatedInput {
public:
    // What becomes of a typed number of frames per cycle.
    enum class Frames { ignored, outOfRange, accepted };

    // An image side: 1..maxImageSide.
    static bool side(const std::string& text, int& value);
    // A point count: at least 1.
    static bool positive(const std::string& text, int& value);
    // A number of framing points: 1..Parameters::maxPointsForFraming.
    static bool framingPoints(const std::string& text, int& value);
    // A number of frames per animation cycle, truncated: below 2 it is no cycle and ignored,
    // above Parameters::maxFramesPerCycle out of range; frames is set only when accepted.
    static Frames frameCount(double number, int& frames);
};
