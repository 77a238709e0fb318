/*
 * Turns skeleton coordinates into window pixels for drawing the schema. The system type is read
 * once, in the constructor, so a view keeps its scale when systemType changes later.
 */
#include "SchemaView.h"

#include "Projection.h"
#include "SystemType.h"

#include <algorithm>
#include <climits>
#include <numbers>

namespace {

// A base scale of 100 stays 100 for linear, becomes about 31.8 for sinusoidal and 50 for the
// others.
float systemScale(float baseScale) {
    switch (systemType) {
    case SystemType::linear:
        return baseScale;
    case SystemType::sinusoidal:
        return baseScale / std::numbers::pi_v<float>;
    default:
        return baseScale * 0.5f;
    }
}

// The truncated pixel moved by an offset, kept inside the int range.
int shifted(float v, int offset) {
    // toPixel can give INT_MIN, and a negative offset added to that would overflow an int; the
    // wider sum is clamped back.
    long long p = static_cast<long long>(Projection::toPixel(v)) + offset;
    return static_cast<int>(std::clamp<long long>(p, INT_MIN, INT_MAX));
}

} // namespace

SchemaView::SchemaView(float originX, float originY, float baseScale)
    : originX(originX), originY(originY), scale(systemScale(baseScale)) {}

int SchemaView::pixelX(float x, int dx) const {
    return shifted(originX + scale * x, dx);
}

int SchemaView::pixelY(float y, int dy) const {
    return shifted(originY - scale * y, dy);
}
