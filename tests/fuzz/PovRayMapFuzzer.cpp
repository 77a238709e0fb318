// POV-Ray colour maps as Open Color Map and torva-render's --color read them: the stops are
// at most the items of the file, the fast colour lookup gives the colour of the first interval
// holding the coordinate as the plain search does, and the map colours a rendering.
#include "FuzzSupport.h"

#include "ColorLookup.h"
#include "ColorStop.h"
#include "IS.h"
#include "Image.h"
#include "Skeleton.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

bool same(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The stop positions, their neighbours, the ends of the colour coordinate and steps between
// the first and the last position.
std::vector<float> coordinates(const std::vector<ColorStop>& stops) {
    std::vector<float> ts = {0.0f, 0.5f, 1.0f, -0.0f};
    for (const ColorStop& s : stops) {
        ts.push_back(s.position);
        ts.push_back(std::nextafter(s.position, -INFINITY));
        ts.push_back(std::nextafter(s.position, INFINITY));
    }
    if (!stops.empty() && std::isfinite(stops.front().position) &&
        std::isfinite(stops.back().position))
        for (int k = 0; k <= 64; ++k)
            ts.push_back(stops.front().position +
                         (stops.back().position - stops.front().position) * (k / 64.0f));
    return ts;
}

void compareLookup(const std::vector<ColorStop>& stops) {
    for (float t : coordinates(stops)) {
        float r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
        ColorLookup::shared().find(stops, t, r1, g1, b1);
        ColorLookup::search(stops, t, r2, g2, b2);
        fuzz::require(same(r1, r2) && same(g1, g2) && same(b1, b2),
                      "the colour lookup gives the colour of the first interval holding t");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string text = fuzz::text(data, size);
    Image::readColorMap(text);
    fuzz::require(colorMap.size() <= IS::betweenAll(text, "[", "]").size(),
                  "a colour map has at most one stop per item");
    compareLookup(colorMap);
    if (IS::between(text, "color_map {", "}").empty() || colorMap.size() < 2)
        return 0;
    fuzz::renderTiny(Skeleton("dragon"), true, true);
    fuzz::renderTiny(Skeleton("dragon"), true, false);
    return 0;
}
