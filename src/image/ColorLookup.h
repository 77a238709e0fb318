#pragma once

#include "ColorStop.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Finds the colour of a colour coordinate t: the interpolation in the first interval of the
// map with position[i] <= t <= position[i + 1], black when there is none. The per-point cost
// must not grow with the number of stops, so for a map of more than a few stops with
// non-decreasing positions a uniform grid over the positions keeps, per cell, the first
// interval that can hold a value of the cell. Other maps, and a map that changed since the
// grid was built, are searched from the first stop.
class ColorLookup {
public:
    void rebuild(const std::vector<ColorStop>& stops);

    void find(const std::vector<ColorStop>& stops, float t, float& r, float& g, float& b) const {
        if (stops.data() != source_ || stops.size() != count_ || !gridded_) {
            search(stops, t, r, g, b);
            return;
        }
        if (!(t >= first_ && t <= last_)) {
            r = g = b = 0;
            return;
        }
        const double cell = (static_cast<double>(t) - first_) * scale_;
        size_t i = start_[cell < cells ? static_cast<int>(cell) : cells - 1];
        while (i + 2 < count_ && stops[i + 1].position < t)
            ++i;
        interpolate(stops[i], stops[i + 1], t, r, g, b);
    }

    static void search(const std::vector<ColorStop>& stops, float t, float& r, float& g, float& b);

    static void interpolate(const ColorStop& low, const ColorStop& high, float t, float& r,
                            float& g, float& b) {
        const float f = (t - low.position) / (high.position - low.position);
        r = (1 - f) * low.red + f * high.red;
        g = (1 - f) * low.green + f * high.green;
        b = (1 - f) * low.blue + f * high.blue;
    }

    static ColorLookup& shared() { return sharedLookup; }
    bool gridded() const { return gridded_; }

private:
    static constexpr int cells = 256;
    static ColorLookup sharedLookup;

    const ColorStop* source_ = nullptr;
    size_t count_ = 0;
    bool gridded_ = false;
    float first_ = 0;
    float last_ = 0;
    double scale_ = 0;
    std::uint16_t start_[cells] = {};
};
