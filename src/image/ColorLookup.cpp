#include "ColorLookup.h"

#include <cmath>

ColorLookup ColorLookup::sharedLookup;

namespace {
// Up to this many stops the search from the first stop is quicker than the grid.
constexpr size_t searchedStops = 4;

bool griddable(const std::vector<ColorStop>& stops) {
    if (stops.size() <= searchedStops || stops.size() > 65536)
        return false;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (!std::isfinite(stops[i].position))
            return false;
        if (i > 0 && stops[i].position < stops[i - 1].position)
            return false;
    }
    return stops.back().position > stops.front().position;
}
} // namespace

void ColorLookup::rebuild(const std::vector<ColorStop>& stops) {
    source_ = stops.data();
    count_ = stops.size();
    gridded_ = griddable(stops);
    if (!gridded_)
        return;
    first_ = stops.front().position;
    last_ = stops.back().position;
    scale_ = cells / (static_cast<double>(last_) - first_);
    if (!std::isfinite(scale_)) {
        gridded_ = false;
        return;
    }
    size_t i = 0;
    for (int cell = 0; cell < cells; ++cell) {
        // One cell lower than the cell's own edge, so that rounding in find() never starts
        // beyond the interval it is looking for.
        const double low = first_ + (cell - 1) / scale_;
        while (i + 2 < count_ && stops[i + 1].position < low)
            ++i;
        start_[cell] = static_cast<std::uint16_t>(i);
    }
}

void ColorLookup::search(const std::vector<ColorStop>& stops, float t, float& r, float& g,
                         float& b) {
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        if (stops[i].position <= t && t <= stops[i + 1].position) {
            interpolate(stops[i], stops[i + 1], t, r, g, b);
            return;
        }
    r = g = b = 0;
}
