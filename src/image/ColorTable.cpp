#include "ColorTable.h"

#include "ColorLookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The largest change of a component per unit of the colour coordinate inside [0, 1].
double steepestSlope(const std::vector<ColorStop>& stops) {
    double slope = 0;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const ColorStop& a = stops[i];
        const ColorStop& b = stops[i + 1];
        const double width = static_cast<double>(b.position) - a.position;
        if (!(width > 0) || b.position < 0 || a.position > 1)
            continue;
        const double change = std::max({std::fabs(double(b.red) - a.red),
                                         std::fabs(double(b.green) - a.green),
                                         std::fabs(double(b.blue) - a.blue)});
        slope = std::max(slope, change / width);
    }
    return slope;
}

std::uint32_t toByte(float component) {
    const double v = std::round(255.0 * component);
    return v > 0 ? (v < 255 ? static_cast<std::uint32_t>(v) : 255u) : 0u;
}
} // namespace

// Entries 1 / (2 * 255 * slope) apart: the nearest one is at most a quarter of a byte off the
// exact colour, and rounding to bytes adds at most half a byte.
ColorTable::ColorTable(const std::vector<ColorStop>& stops) : stops_(stops) {
    const double wanted = std::ceil(2 * 255 * steepestSlope(stops)) + 1;
    const int count = static_cast<int>(
        std::clamp(wanted, double(minimumEntries), double(maximumEntries)));
    entries_.resize(count);
    scale_ = static_cast<float>(count - 1);
    for (int k = 0; k < count; ++k) {
        float r, g, b;
        ColorLookup::search(stops, static_cast<float>(k / double(count - 1)), r, g, b);
        entries_[k] = {1, toByte(r), toByte(g), toByte(b)};
    }
}

bool ColorTable::sameStops(const std::vector<ColorStop>& other) const {
    return other.size() == stops_.size() &&
           (other.empty() ||
            std::memcmp(other.data(), stops_.data(), other.size() * sizeof(ColorStop)) == 0);
}
