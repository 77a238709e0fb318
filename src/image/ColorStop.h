#pragma once

#include <vector>

// One stop of a colour map: the colour at a position of the colour coordinate.
struct ColorStop {
    float position;
    float red;
    float green;
    float blue;
};

// The program-wide colour map read by every colour image. Change it through
// Image::setColorMap or Image::readColorMap (or call Image::colorMapChanged afterwards).
extern std::vector<ColorStop> colorMap;
