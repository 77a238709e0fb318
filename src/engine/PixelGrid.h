#pragma once

#include <cstdint>

// The pixels of an image as the plotting loop's sinks see them: a point at the pixel position
// (fx, fy), before truncation, is in the image when -1 < fx < width and -1 < fy < height, which
// are exactly the positions whose truncation falls in the image; its pixel's index counts rows
// of width pixels. The largest image side keeps every index within 32 bits.
struct PixelGrid {
    float width, height;
    std::uint32_t columns;

    PixelGrid(int imageWidth, int imageHeight)
        : width(float(imageWidth)), height(float(imageHeight)),
          columns(static_cast<std::uint32_t>(imageWidth)) {}

    bool inside(float fx, float fy) const { return fx > -1 && fx < width && fy > -1 && fy < height; }
    std::uint32_t index(float fx, float fy) const {
        return static_cast<std::uint32_t>(int(fx)) + static_cast<std::uint32_t>(int(fy)) * columns;
    }
};
