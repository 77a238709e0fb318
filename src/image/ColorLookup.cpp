#include "ColorLookup.h"

#include <cmath>

ColorLookup ColorLookup::sharedLookup;

namespace {
bool griddable(const std::vector<ColorStop>& stops) {
    if (stops.size() < 2 || stops.size() > 65536)
        return false;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (!std::isfinite(stops[i].position))
            return false;
        if (i > 0 && stops[i].position < stops[i - 1].position)
            return false;
    }
    return stops.back().position > stops.front().position;
}

double smallestGap(const std::vector<ColorStop>& stops) {
    double gap = INFINITY;
    for (size_t i = 1; i < stops.size(); ++i)
        gap = std::min(gap, static_cast<double>(stops[i].position) - stops[i - 1].position);
    return gap;
}
} // namespace

void ColorLookup::rebuild(const std::vector<ColorStop>& stops) {
    source_ = stops.data();
    count_ = stops.size();
    singleStep_ = false;
    gridded_ = griddable(stops);
    if (!gridded_)
        return;
    first_ = stops.front().position;
    last_ = stops.back().position;
    chooseCells(stops);
    if (!gridded_)
        return;
    fillCells(stops);
}

// Enough cells for a single comparison when the stops allow it: every gap wider than two
// and a half cells, which leaves room for rounding at the cell edges.
void ColorLookup::chooseCells(const std::vector<ColorStop>& stops) {
    const double range = static_cast<double>(last_) - first_;
    const double wanted = std::ceil(2.5 * range / smallestGap(stops)) + 1;
    singleStep_ = wanted <= maximumCells;
    cells_ = singleStep_ ? std::max(minimumCells, static_cast<int>(wanted)) : minimumCells;
    lastCell_ = cells_ - 1;
    scale_ = static_cast<float>(cells_ / range);
    gridded_ = std::isfinite(scale_) && scale_ > 0;
}

size_t ColorLookup::walk(const std::vector<ColorStop>& stops, size_t i, float t) const {
    while (i + 2 < count_ && stops[i + 1].position < t)
        ++i;
    return i;
}

void ColorLookup::fillCells(const std::vector<ColorStop>& stops) {
    size_t i = 0;
    for (int cell = 0; cell < cells_; ++cell) {
        // One cell lower than the cell's own edge, so that rounding in find() never starts
        // beyond the interval it is looking for.
        const double low = first_ + (cell - 1) / static_cast<double>(scale_);
        while (i + 2 < count_ && stops[i + 1].position < low)
            ++i;
        start_[cell] = static_cast<std::uint16_t>(i);
    }
}

void ColorLookup::searchOutOfLine(const std::vector<ColorStop>& stops, float t, float& r, float& g,
                                  float& b) {
    search(stops, t, r, g, b);
}
