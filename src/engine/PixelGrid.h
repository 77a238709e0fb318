#pragma once

#include <cstdint>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define TORVA_TRUNCATION_INTRINSIC 1
#endif

// The pixels of an image as the plotting loop's sinks see them: a point at the pixel position
// (fx, fy), before truncation, is in the image when -1 < fx < width and -1 < fy < height, which
// are exactly the positions whose truncation falls in the image; its pixel's index counts rows
// of width pixels. The largest image side keeps every index within 32 bits.
struct PixelGrid {
    float width, height;
    std::uint32_t columns, rows;

    PixelGrid(int imageWidth, int imageHeight)
        : width(float(imageWidth)), height(float(imageHeight)),
          columns(static_cast<std::uint32_t>(imageWidth)),
          rows(static_cast<std::uint32_t>(imageHeight)) {}

    bool inside(float fx, float fy) const { return fx > -1 && fx < width && fy > -1 && fy < height; }
    std::uint32_t index(float fx, float fy) const {
        return static_cast<std::uint32_t>(int(fx)) + static_cast<std::uint32_t>(int(fy)) * columns;
    }

    // inside() and index() in one step, without a branch: the truncations toward zero, read as
    // unsigned, are below the sides exactly when -1 < f < side. The processor's conversion turns
    // a position beyond the int range, or not a number, into the smallest int, which reads as
    // outside too (C++'s own conversion would leave that undefined). index is set either way; it
    // names a pixel only when the result is true.
    [[gnu::always_inline]] bool locate(float fx, float fy, std::uint32_t& index) const {
#ifdef TORVA_TRUNCATION_INTRINSIC
        const auto x = static_cast<std::uint32_t>(_mm_cvttss_si32(_mm_set_ss(fx)));
        const auto y = static_cast<std::uint32_t>(_mm_cvttss_si32(_mm_set_ss(fy)));
        index = x + y * columns;
        return (x < columns) & (y < rows);
#else
        const bool in = inside(fx, fy);
        index = in ? this->index(fx, fy) : 0;
        return in;
#endif
    }
};
