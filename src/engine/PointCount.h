#pragma once

#include <climits>

// Point counts scaled by a factor (the preview's share of the window, the animations' share of
// the framing points) are worked out in double and clamped to the range of int, so that no
// setting can overflow them.
namespace pointCount {

inline int scaled(int points, double factor, int extra = 0) {
    const double value = static_cast<double>(points) * factor + extra;
    if (!(value > 0))
        return 0;
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

} // namespace pointCount
