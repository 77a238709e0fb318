#pragma once

#include "ColorStop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Finds the colour of a colour coordinate t: the interpolation in the first interval of the
// map with position[i] <= t <= position[i + 1], black when there is none. The per-point cost
// must not grow with the number of stops nor depend on unpredictable branches, so for a map
// with non-decreasing positions a uniform grid over the positions keeps, per cell, the first
// interval that can hold a value of the cell. When the cells are fine enough that two
// neighbouring cells never hold more than one stop, one comparison then finds the interval;
// otherwise the stops are walked from there. Other maps, and a map that changed since the
// grid was built, are searched from the first stop.
class ColorLookup {
public:
    void rebuild(const std::vector<ColorStop>& stops);

    [[gnu::always_inline]] void find(const std::vector<ColorStop>& stops, float t, float& r,
                                     float& g, float& b) const {
        if (stops.data() != source_ || stops.size() != count_ || !gridded_) [[unlikely]] {
            searchOutOfLine(stops, t, r, g, b);
            return;
        }
        if (!(t >= first_ && t <= last_)) {
            r = g = b = 0;
            return;
        }
        const size_t i = count_ == 2 ? 0 : interval(stops, t);
        interpolate(stops[i], stops[i + 1], t, r, g, b);
    }

    // The first interval holding t, for a t between the first and the last position.
    [[gnu::always_inline]] size_t interval(const std::vector<ColorStop>& stops, float t) const {
        const float cell = (t - first_) * scale_;
        size_t i = start_[cell < lastCell_ ? static_cast<int>(cell) : lastCell_];
        if (!singleStep_) [[unlikely]]
            return walk(stops, i, t);
        if (stops[i + 1].position < t && i + 2 < count_)
            ++i;
        return i;
    }

    static void search(const std::vector<ColorStop>& stops, float t, float& r, float& g, float& b) {
        for (size_t i = 0; i + 1 < stops.size(); ++i)
            if (stops[i].position <= t && t <= stops[i + 1].position) {
                interpolate(stops[i], stops[i + 1], t, r, g, b);
                return;
            }
        r = g = b = 0;
    }

    // Two stops at one position (a hard step in the map) give the first one's colour, not the
    // 0 / 0 that would leave the pixel's running colour without a value for good.
    static void interpolate(const ColorStop& low, const ColorStop& high, float t, float& r,
                            float& g, float& b) {
        const float width = high.position - low.position;
        const float f = width > 0 ? (t - low.position) / width : 0.0f;
        r = (1 - f) * low.red + f * high.red;
        g = (1 - f) * low.green + f * high.green;
        b = (1 - f) * low.blue + f * high.blue;
    }

    static ColorLookup& shared() { return sharedLookup; }
    bool gridded() const { return gridded_; }
    bool singleStep() const { return singleStep_; }

private:
    static constexpr int minimumCells = 256;
    static constexpr int maximumCells = 4096;
    static ColorLookup sharedLookup;

    void chooseCells(const std::vector<ColorStop>& stops);
    size_t walk(const std::vector<ColorStop>& stops, size_t i, float t) const;
    static void searchOutOfLine(const std::vector<ColorStop>& stops, float t, float& r, float& g,
                                float& b);
    void fillCells(const std::vector<ColorStop>& stops);

    const ColorStop* source_ = nullptr;
    size_t count_ = 0;
    bool gridded_ = false;
    bool singleStep_ = false;
    int cells_ = minimumCells;
    int lastCell_ = minimumCells - 1;
    float first_ = 0;
    float last_ = 0;
    float scale_ = 0;
    std::uint16_t start_[maximumCells] = {};
};
