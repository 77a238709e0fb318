/*
 * Extracts colour stops from the bracketed items of a POV-Ray colour map. readItem first splits an
 * item at blanks and commas with pieces(); with fewer than three pieces it falls back to
 * readVector, which searches between the angle brackets. Items that neither can read are skipped,
 * so the result may be empty.
 */
#include "PovRayColorMap.h"

#include "IS.h"
#include "Numbers.h"

namespace {
float number(const std::string& text) {
    return static_cast<float>(numbers::leadingDouble(text));
}
} // namespace

std::vector<ColorStop> PovRayColorMap::read(const std::string& text) {
    std::vector<ColorStop> stops;
    for (const std::string& item : IS::betweenAll(text, "[", "]")) {
        ColorStop stop;
        if (readItem(item, stop))
            stops.push_back(stop);
    }
    return stops;
}

bool PovRayColorMap::readItem(const std::string& item, ColorStop& stop) {
    const std::vector<std::string> list = pieces(item);
    if (list.size() < 3)
        return readVector(item, stop);
    stop.position = number(IS::between(item, "", " "));
    stop.red = number(IS::between(item, "<", ","));
    stop.green = number(list[1]);
    stop.blue = number(list[2]);
    return true;
}

bool PovRayColorMap::readVector(const std::string& item, ColorStop& stop) {
    const std::size_t open = item.find('<');
    const std::size_t close = item.find('>', open);
    if (open == std::string::npos || close == std::string::npos)
        return false;
    std::vector<std::string> components;
    std::size_t from = open + 1;
    // With no comma left, find returns npos, the largest size_t, so the comparison with close ends
    // the loop in that case too.
    for (std::size_t comma; (comma = item.find(',', from)) < close; from = comma + 1)
        components.push_back(item.substr(from, comma - from));
    components.push_back(item.substr(from, close - from));
    if (components.size() < 3)
        return false;
    stop.position = number(IS::between(item, "", " "));
    stop.red = number(components[0]);
    stop.green = number(components[1]);
    stop.blue = number(components[2]);
    return true;
}

// Collects the text from a blank to the next comma: "0.5 rgbt <0.1, 0.2, 0.3, 0>" gives "rgbt
// <0.1", "0.2" and "0.3". Without the fourth component, no comma follows 0.3 and only two pieces
// result.
std::vector<std::string> PovRayColorMap::pieces(const std::string& item) {
    std::vector<std::string> list;
    size_t from = 0;
    for (;;) {
        const size_t blank = item.find(' ', from);
        if (blank == std::string::npos)
            break;
        const size_t comma = item.find(',', blank + 1);
        if (comma == std::string::npos)
            break;
        list.push_back(item.substr(blank + 1, comma - blank - 1));
        from = comma + 1;
    }
    return list;
}
