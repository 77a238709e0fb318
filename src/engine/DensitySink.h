#pragma once

#include "ColorTable.h"
#include "ImageDensity.h"
#include "PixelGrid.h"
#include "Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The sink of the plotting loop (PlotLoop.h) that adds points to the cells of one true-density
// image. Points are gathered in small batches: the cell of each is prefetched when it is
// computed and written when the batch is full, so that the misses of a batch overlap instead of
// stalling the loop one by one. The plain loop hands whole batches to plot(), gathered in its
// own locals; the Julia loop, which reads the density point by point, hands single points to
// point(), gathered here. The largest count is kept in a local; drain() must run before the
// cells or maxHits are read (density() drains by itself).
template <bool Colour> struct DensitySink {
    static constexpr int batch = 32;
    static constexpr int words = Colour ? 4 : 1;
    static constexpr bool colour = Colour;
    // Cells of up to this many bytes are added to point by point (see PlotLoop::runDirect).
    static constexpr std::size_t directBytes = std::size_t(4) << 20;

    std::uint32_t* cells;
    const ColorTable& table;
    PixelGrid grid;
    std::uint32_t maxHits;
    int pending = 0;
    std::uint32_t cell[batch]; // pixel indices
    std::uint16_t entry[batch];

    bool direct;
    // Points added to point by point may be counted in low counts first (see useLowCounts).
    std::conditional_t<Colour, std::uint16_t, std::uint8_t>* low = nullptr;

    DensitySink(ImageDensity& image, const ColorTable& table)
        : DensitySink(image.cells, image.width, image.height, table) {
        maxHits = static_cast<std::uint32_t>(image.maxHits);
    }
    // Cells of width x height pixels held apart from an image (a CellBuffer), all zero.
    DensitySink(std::uint32_t* cells, int width, int height, const ColorTable& table)
        : cells(cells), table(table), grid(width, height), maxHits(0),
          direct(sizeof(std::uint32_t) * words * std::size_t(width) * std::size_t(height) <=
                 directBytes) {}
    DensitySink(const DensitySink&) = delete;
    DensitySink& operator=(const DensitySink&) = delete;

    void point(float fx, float fy, float color, RandomStream&) {
        if (!grid.inside(fx, fy))
            return;
        const std::uint32_t i = grid.index(fx, fy);
        __builtin_prefetch(cells + std::size_t(i) * words, 1);
        const int k = pending;
        cell[k] = i;
        if constexpr (Colour)
            entry[k] = static_cast<std::uint16_t>(table.indexOf(color));
        pending = k + 1;
        if (k + 1 == batch)
            drain();
    }

    // A batch gathered by the loop: n in-range pixel indices and, in colour, their table entries.
    void plot(const std::uint32_t* index, const std::uint16_t* entries, int n) {
        std::uint32_t top = maxHits;
        std::uint32_t* const base = cells;
        for (int k = 0; k < n; ++k) {
            std::uint32_t* c = base + std::size_t(index[k]) * words;
            const std::uint32_t h =
                Colour ? ImageDensity::addTo(c, table.entry(entries[k])) : ImageDensity::addTo(c);
            top = h > top ? h : top;
        }
        maxHits = top;
    }
    // Low counts: the points are first counted in records a fraction of the cells' size, one
    // per pixel, that hold only the last up to 255 points of their pixel: a byte of hits in
    // grey; in colour four 16-bit words, the hits and the sums of red, green and blue, which
    // cannot overflow below 256 hits. A record that reaches 256 hits is added to its cell and
    // starts again; fold() adds what the records still hold and sets maxHits. Until then the
    // cells and maxHits leave out the records' points. The cells must start from zero (so that
    // each holds a multiple of 256 hits before the fold, and the colour sums stop at exactly
    // ImageDensity::colourLimit hits as they do point by point); the records are folded once,
    // after a long run: for the workers of a render.
    using Low = std::conditional_t<Colour, std::uint16_t, std::uint8_t>;
    static constexpr int lowWords = Colour ? 4 : 1;

    // Whether the records of an image of width x height pixels fit the caches.
    static bool lowCountsFit(int width, int height) {
        return sizeof(Low) * lowWords * std::size_t(width) * std::size_t(height) <= directBytes;
    }
    // records: lowWords zeroed words per pixel. The points are then added point by point.
    void useLowCounts(Low* records) {
        low = records;
        direct = true;
    }
    [[gnu::always_inline]] void addLow(std::uint32_t index, float color) {
        if constexpr (Colour) {
            Low* r = low + std::size_t(index) * 4;
            const ColorTable::Entry& e = table.at(color);
            const Low n = static_cast<Low>(r[0] + 1);
            const Low red = static_cast<Low>(r[1] + e.red), green = static_cast<Low>(r[2] + e.green),
                      blue = static_cast<Low>(r[3] + e.blue);
            if (n == 256) {
                addRecord(cells + std::size_t(index) * 4, n, red, green, blue);
                r[0] = r[1] = r[2] = r[3] = 0;
            } else {
                r[0] = n, r[1] = red, r[2] = green, r[3] = blue;
            }
        } else {
            (void)color;
            const Low v = static_cast<Low>(low[index] + 1);
            low[index] = v;
            if (v == 0)
                addRecord(cells + index, 256, 0, 0, 0);
        }
    }
    void fold() {
        if (!low)
            return;
        std::uint32_t top = maxHits;
        const std::size_t pixels = std::size_t(grid.columns) * grid.rows;
        for (std::size_t p = 0; p < pixels; ++p) {
            Low* r = low + p * lowWords;
            if (r[0] != 0) {
                if constexpr (Colour)
                    addRecord(cells + p * 4, r[0], r[1], r[2], r[3]);
                else
                    addRecord(cells + p, r[0], 0, 0, 0);
                std::fill(r, r + lowWords, Low(0));
            }
            top = std::max(top, cells[p * words]);
        }
        maxHits = top;
    }
    // n hits with the given colour sums added to a cell whose count is a multiple of 256.
    static void addRecord(std::uint32_t* cell, std::uint32_t n, std::uint32_t red,
                          std::uint32_t green, std::uint32_t blue) {
        const std::uint32_t count = cell[0];
        if constexpr (Colour) {
            if (count < ImageDensity::colourLimit) {
                cell[1] += red;
                cell[2] += green;
                cell[3] += blue;
            }
        }
        constexpr std::uint32_t limit = static_cast<std::uint32_t>(hitLimit);
        cell[0] = count <= limit - n ? count + n : limit;
    }

    // One point on an in-range pixel; returns its new count.
    [[gnu::always_inline]] std::uint32_t add(std::uint32_t index, float color) {
        std::uint32_t* c = cells + std::size_t(index) * words;
        if constexpr (Colour)
            return ImageDensity::addTo(c, table.at(color));
        else
            return ImageDensity::addTo(c);
    }
    void prefetch(std::uint32_t index) const {
        __builtin_prefetch(cells + std::size_t(index) * words, 1);
    }
    std::uint16_t entryOf(float color) const {
        return static_cast<std::uint16_t>(table.indexOf(color));
    }

    void drain() {
        std::uint32_t top = maxHits;
        std::uint32_t* const base = cells;
        for (int k = 0; k < pending; ++k) {
            std::uint32_t* c = base + std::size_t(cell[k]) * words;
            const std::uint32_t n =
                Colour ? ImageDensity::addTo(c, table.entry(entry[k])) : ImageDensity::addTo(c);
            top = n > top ? n : top;
        }
        maxHits = top;
        pending = 0;
    }

    int density(float fx, float fy) {
        drain();
        return grid.inside(fx, fy) ? static_cast<int>(cells[std::size_t(grid.index(fx, fy)) * words])
                                   : 0;
    }
};
