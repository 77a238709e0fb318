#pragma once

#include "ColorTable.h"
#include "ImageDensity.h"
#include "PixelGrid.h"
#include "Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// A byte of hits (DensitySink::useLowCounts). A type of its own, not a character type, so that
// writing one does not make the compiler reload everything else the loop reads.
enum class LowCount : std::uint8_t {};

// The sink of the plotting loop (PlotLoop.h) that adds points to the cells of one true-density
// image. Cells that fit the caches (direct) take each point at once, or its byte count in a grey
// render worker (useLowCounts). Larger ones take points in small batches: the cell of each is
// prefetched when it is computed and written when the batch is full, so that the misses of a
// batch overlap instead of stalling the loop one by one. The plain loop hands whole batches to
// plot(), gathered in its own locals; the Julia loop, which reads the density point by point,
// hands single points to point(), gathered here. The largest count is kept in a local; drain()
// must run before the cells or maxHits are read (density() drains by itself).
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
    // Grey cells added to point by point may count in bytes first (see useLowCounts).
    LowCount* low = nullptr;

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
        std::uint32_t i;
        if (!grid.locate(fx, fy, i))
            return;
        prefetch(i);
        const int k = pending;
        cell[k] = i;
        if constexpr (Colour)
            entry[k] = entryOf(color);
        pending = k + 1;
        if (k + 1 == batch)
            drain();
    }

    // A batch gathered by the loop: n in-range pixel indices and, in colour, their table entries.
    void plot(const std::uint32_t* index, const std::uint16_t* entries, int n) {
        std::uint32_t top = maxHits;
        for (int k = 0; k < n; ++k) {
            const std::uint32_t h = addEntry(index[k], Colour ? entries[k] : 0);
            top = h > top ? h : top;
        }
        maxHits = top;
    }
    // Counts the points of a grey sink in lowCounts, one byte per pixel (all zero, as many as
    // the pixels) that hold a quarter of the cache the cells would: a byte that wraps around
    // carries 256 into its cell. fold() adds the bytes into the cells and sets maxHits; until
    // then the cells and maxHits leave out the counts held in the bytes. For a sink that adds
    // its points directly and is folded once, after a long run: a worker of a render.
    void useLowCounts(LowCount* lowCounts) {
        static_assert(!Colour, "colour cells keep their counts whole");
        low = lowCounts;
    }
    [[gnu::always_inline]] void addLow(std::uint32_t index) {
        const auto v = static_cast<std::uint8_t>(static_cast<std::uint8_t>(low[index]) + 1);
        low[index] = LowCount{v};
        if (v == 0) {
            std::uint32_t& c = cells[index];
            constexpr std::uint32_t limit = static_cast<std::uint32_t>(hitLimit);
            c = c <= limit - 256 ? c + 256 : limit;
        }
    }
    void fold() {
        if (!low)
            return;
        std::uint32_t top = maxHits;
        const std::size_t pixels = std::size_t(grid.columns) * grid.rows;
        for (std::size_t p = 0; p < pixels; ++p) {
            const std::uint64_t total = std::uint64_t(cells[p]) + static_cast<std::uint8_t>(low[p]);
            const std::uint32_t c = static_cast<std::uint32_t>(
                total < std::uint64_t(hitLimit) ? total : std::uint64_t(hitLimit));
            cells[p] = c;
            low[p] = LowCount{0};
            top = c > top ? c : top;
        }
        maxHits = top;
    }

    // One point on an in-range pixel; returns its new count.
    [[gnu::always_inline]] std::uint32_t add(std::uint32_t index, float color) {
        return addEntry(index, Colour ? entryOf(color) : 0);
    }
    // The same with the colour as its table entry (ignored in grey).
    [[gnu::always_inline]] std::uint32_t addEntry(std::uint32_t index, std::uint16_t entry) {
        std::uint32_t* c = cells + std::size_t(index) * words;
        if constexpr (Colour)
            return ImageDensity::addTo(c, table.entry(entry));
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
        plot(cell, entry, pending);
        pending = 0;
    }

    int density(float fx, float fy) {
        drain();
        std::uint32_t i;
        return grid.locate(fx, fy, i) ? static_cast<int>(cells[std::size_t(i) * words]) : 0;
    }
};
