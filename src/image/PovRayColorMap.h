#pragma once

#include "ColorStop.h"

#include <string>
#include <vector>

// Reads the stops of a POV-Ray colour map, the items "[position color rgbt <r, g, b, t>]" of
// a .map file, in file order. Items whose components are not separated by a comma and a
// blank, or that lack a fourth component, are skipped.
class PovRayColorMap {
public:
    static std::vector<ColorStop> read(const std::string& text);

private:
    static bool readItem(const std::string& item, ColorStop& stop);
    // The texts between a blank and the next comma after it, each search starting after the
    // previous comma.
    static std::vector<std::string> pieces(const std::string& item);
};
