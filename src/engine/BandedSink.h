#pragma once

#include "ColorTable.h"
#include "ImageDensity.h"
#include "PixelGrid.h"
#include "Random.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// One true-density image shared by every worker of a render, cut into bands of consecutive
// pixels with a lock each. Workers do not write to it per point: they collect the points of
// each band in buffers of their own (BandedSink) and add a full buffer under the band's lock.
// Memory thus stays one image whatever the number of workers, a flush touches one band only
// (a few hundred kilobytes, which the cache holds), and the locks are taken once per buffer.
// The sums are integers, so the result does not depend on the order of the flushes.
class SharedBands {
public:
    explicit SharedBands(ImageDensity& image);

    ImageDensity& image;
    int shift;  // pixel index >> shift is the band
    int bands;
    std::unique_ptr<std::mutex[]> locks;

    // Bytes of the buffers of one worker for an image of this size and colour mode.
    static std::size_t workerBytes(int width, int height, bool color);
    static int shiftFor(bool color);
};

template <bool Colour> class BandedSink {
public:
    static constexpr int capacity = 128;
    static constexpr bool colour = Colour;

    BandedSink(SharedBands& shared, const ColorTable& table)
        : shared(shared), table(table), cells(shared.image.cells),
          grid(shared.image.width, shared.image.height), shift(shared.shift),
          buffer(static_cast<std::size_t>(shared.bands) * capacity),
          fill(static_cast<std::size_t>(shared.bands), 0) {}
    BandedSink(const BandedSink&) = delete;
    BandedSink& operator=(const BandedSink&) = delete;
    ~BandedSink() { flushAll(); }

    void point(float fx, float fy, float color, RandomStream&) {
        std::uint32_t at;
        if (!grid.locate(fx, fy, at))
            return;
        const std::uint64_t index = at;
        const std::size_t band = static_cast<std::size_t>(index >> shift);
        const std::uint64_t entry = Colour ? index << 16 | table.indexOf(color) : index;
        int& n = fill[band];
        buffer[band * capacity + n] = entry;
        if (++n == capacity) [[unlikely]]
            flush(band);
    }
    // The largest count this sink has written.
    std::uint32_t maxHits = 0;

    // Unused: the Julia system keeps its single orbit and never runs on shared bands.
    int density(float, float) const { return 0; }

    void flushAll() {
        for (std::size_t band = 0; band < fill.size(); ++band)
            if (fill[band] > 0)
                flush(band);
    }

private:
    void flush(std::size_t band) {
        const std::uint64_t* entries = buffer.data() + band * capacity;
        const int n = fill[band];
        std::uint32_t top = maxHits;
        std::lock_guard<std::mutex> lock(shared.locks[band]);
        for (int k = 0; k < n; ++k) {
            std::uint32_t count;
            if constexpr (Colour)
                count = ImageDensity::addTo(cells + (entries[k] >> 16) * 4,
                                            table.entry(static_cast<unsigned>(entries[k] & 0xFFFF)));
            else
                count = ImageDensity::addTo(cells + entries[k]);
            top = count > top ? count : top;
        }
        maxHits = top;
        fill[band] = 0;
    }

    SharedBands& shared;
    const ColorTable& table;
    std::uint32_t* cells;
    PixelGrid grid;
    int shift;
    std::vector<std::uint64_t> buffer;
    std::vector<int> fill;
};
