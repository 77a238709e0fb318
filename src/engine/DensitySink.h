#pragma once

#include "ColorTable.h"
#include "ImageDensity.h"
#include "Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// The sink of the plotting loop (PlotLoop.h) that adds points straight to the cells of one
// true-density image, the largest count kept in a local until the caller stores it.
template <bool Colour> struct DensitySink {
    std::uint32_t* cells;
    const ColorTable& table;
    float width, height;
    int stride, columns;
    std::uint32_t maxHits;

    DensitySink(ImageDensity& image, const ColorTable& table)
        : cells(image.cells), table(table), width(float(image.width)),
          height(float(image.height)), stride(image.stride), columns(image.width),
          maxHits(static_cast<std::uint32_t>(image.maxHits)) {}

    bool inside(float fx, float fy) const { return fx > -1 && fx < width && fy > -1 && fy < height; }
    std::size_t index(float fx, float fy) const {
        return static_cast<std::size_t>(int(fx)) + static_cast<std::size_t>(int(fy)) * columns;
    }

    void point(float fx, float fy, float color, RandomStream&) {
        if (!inside(fx, fy))
            return;
        std::uint32_t* cell = cells + index(fx, fy) * (Colour ? 4 : 1);
        const std::uint32_t n =
            Colour ? ImageDensity::addTo(cell, table.at(color)) : ImageDensity::addTo(cell);
        maxHits = std::max(maxHits, n);
    }
    int density(float fx, float fy) const {
        return inside(fx, fy) ? static_cast<int>(cells[index(fx, fy) * (Colour ? 4 : 1)]) : 0;
    }
};

