#pragma once

#include "Framing.h"
#include "Function.h"
#include "PointStack.h"

#include <climits>

class Skeleton;

// Skeleton coordinates to pixels: the framing fitted into the image with a margin, seen through
// the inverse of the general frame. project runs for every point and is inline.
class Projection {
public:
    int pixelX = 0, pixelY = 0;
    PointStack juliaPoints;
    Function generalFrame;
    bool generalFrameActive = false;
    float scale = 0;
    int offsetX = 0, offsetY = 0;
    // The share of the image's width or height the framing fills.
    static constexpr double margin = 0.96;

    Projection(const Framing& framing, int width, int height, const Skeleton& skeleton,
               int imageCount);

    void project(float x, float y) {
        if (generalFrameActive)
            generalFrame.applyInverse(x, y, false);
        pixelX = toPixel(offsetX + scale * x);
        pixelY = toPixel(offsetY - scale * y);
    }

    // Truncation towards zero; values that are not finite or do not fit an int give INT_MIN,
    // a pixel outside every image.
    static int toPixel(double v) {
        return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int>(v) : INT_MIN;
    }
};
