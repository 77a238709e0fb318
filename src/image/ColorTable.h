#pragma once

#include "ColorStop.h"

#include <cstdint>
#include <vector>

// The colour map as the plotting loop reads it: the colours of evenly spaced colour coordinates
// over [0, 1] in bytes, each entry laid out as the increment of an accumulation cell (one hit,
// then red, green and blue) so that a point adds a whole entry to its pixel. The spacing follows
// the steepest interval of the map, so that the nearest entry differs from the exact colour by
// less than a byte (hard steps of a map excepted, within one entry of the step).
class ColorTable {
public:
    struct Entry {
        std::uint32_t hit, red, green, blue;
    };
    static_assert(sizeof(Entry) == 4 * sizeof(std::uint32_t), "an entry is a whole cell");

    static constexpr int minimumEntries = 256;
    static constexpr int maximumEntries = 16384;

    explicit ColorTable(const std::vector<ColorStop>& stops = {});

    const std::vector<ColorStop>& stops() const { return stops_; }
    int size() const { return static_cast<int>(entries_.size()); }

    // The entry of the colour coordinate t; t is clamped to [0, 1] (a value that is not a number
    // reads as 0).
    const Entry& at(float t) const { return entries_[indexOf(t)]; }
    unsigned indexOf(float t) const {
        t = t > 0 ? (t < 1 ? t : 1.0f) : 0.0f;
        return static_cast<unsigned>(t * scale_ + 0.5f);
    }
    const Entry& entry(unsigned index) const { return entries_[index]; }

    bool sameStops(const std::vector<ColorStop>& other) const;

private:
    std::vector<ColorStop> stops_;
    std::vector<Entry> entries_;
    float scale_ = 0;
};
