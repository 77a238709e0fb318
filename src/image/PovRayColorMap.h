#pragma once

#include "ColorStop.h"

#include <string>
#include <vector>

// Reads the stops of a POV-Ray colour map, the items "[position color rgbt <r, g, b, t>]" of
// a .map file, in file order; also "rgb <r, g, b>" and the other forms with filter and
// transmit, whose last components are ignored, with or without blanks after the commas.
// Items with fewer than three components are skipped.
class PovRayColorMap {
public:
    static std::vector<ColorStop> read(const std::string& text);

private:
    static bool readItem(const std::string& item, ColorStop& stop);
    // The components of the item's vector "<c1, c2, c3, ...>", split at its commas.
    static bool readVector(const std::string& item, ColorStop& stop);
    // The texts between a blank and the next comma after it, each search starting after the
    // previous comma.
    static std::vector<std::string> pieces(const std::string& item);
};
