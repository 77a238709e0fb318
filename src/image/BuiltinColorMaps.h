#pragma once

#include "ColorStop.h"

#include <vector>

// The colour maps of the "Maps:" menu: 0 Autumn, 1 CMY, 2 RGB, 3 Light CMY, 4 Dark, 5 Rich,
// any other id Fast.
class BuiltinColorMaps {
public:
    static std::vector<ColorStop> stops(int id);
};
