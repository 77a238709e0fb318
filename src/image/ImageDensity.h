#pragma once

#include "ColorTable.h"
#include "Image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The largest count of a pixel, one less than the largest 32-bit signed value.
constexpr int hitLimit = 2147483646;

// True density: per pixel one accumulation cell, the hit count followed in a colour image by the
// sums of the red, green and blue bytes of the points counted, in one interleaved record so that
// a point touches one cache line. The counts are turned into grey levels on a logarithmic scale
// relative to the largest count, and the sums into the hit-weighted mean colour, only when the
// image is drawn. The colour sums stop growing once a pixel has colourLimit hits (its mean is then
// that of its first colourLimit points), so that they never overflow. The per-point operations are
// defined here, inline, so that a loop holding an ImageDensity makes no virtual call.
class ImageDensity final : public Image {
public:
    static constexpr std::uint32_t colourLimit = 1u << 24;

    std::uint32_t* cells = nullptr; // size * stride words
    int stride = 1;                 // words per cell: 1 grey, 4 colour
    int maxHits = 0;

    ImageDensity(int width, int height, bool color, int viewWidth = -1, int viewHeight = -1,
                 int viewOffset = -1);
    ImageDensity(const ImageDensity&) = delete;
    ImageDensity& operator=(const ImageDensity&) = delete;
    ~ImageDensity() override;

    int hitsAt(int index) const { return static_cast<int>(cells[index * std::size_t(stride)]); }
    // The mean colour of the points counted on the pixel, components in 0..1; 0 when none.
    void meanColor(int index, float& r, float& g, float& b) const;

    // One point on an in-range pixel: the count and, in colour, the colour sums of the entry.
    // Returns the new count.
    static std::uint32_t addTo(std::uint32_t* cell, const ColorTable::Entry& e) {
        const std::uint32_t n = cell[0];
        if (n < colourLimit) {
#ifdef __SSE2__
            // The entry is the cell's whole increment (a hit, then the colour): one addition.
            const __m128i sum = _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<__m128i*>(cell)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(&e)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(cell), sum);
#else
            cell[0] = n + 1;
            cell[1] += e.red;
            cell[2] += e.green;
            cell[3] += e.blue;
#endif
            return n + 1;
        }
        cell[0] = n < static_cast<std::uint32_t>(hitLimit) ? n + 1 : n;
        return cell[0];
    }
    static std::uint32_t addTo(std::uint32_t* cell) {
        const std::uint32_t n = cell[0];
        cell[0] = n < static_cast<std::uint32_t>(hitLimit) ? n + 1 : n;
        return cell[0];
    }

    void addPoint(int x, int y) override {
        if (!contains(x, y))
            return;
        const int count = static_cast<int>(addTo(cells + (x + y * std::size_t(width)) * stride));
        maxHits = std::max(maxHits, count);
    }

    void addColor(int x, int y, float t) override {
        if (!color || !contains(x, y))
            return;
        float r, g, b;
        lookupColor(t, r, g, b);
        ImageDensity::mixColor(x + y * width, r, g, b);
    }

    int density(int x, int y) override { return contains(x, y) ? hitsAt(x + y * width) : 0; }

    // Adds the colour of the point just counted on the pixel to its sums.
    void mixColor(int index, float r, float g, float b) override;

    bool isEmpty() override;
    void clear() override;

    // maxHits from the counts, after they were written other than through addPoint.
    void refreshMaxHits();

    // Adds the points of another image of the same size and colour mode, as if they had been
    // added to this one: counts summed up to hitLimit, colours the hit-weighted mean. The
    // grey levels follow at the next draw. False, changing nothing, for a different image.
    bool merge(const ImageDensity& other);
    // The same with the cells of such an image given as a plain array of size * stride words.
    void mergeCells(const std::uint32_t* other);
    // The same for the pixels [from, to) only, leaving maxHits alone: several threads may merge
    // separate ranges at once. Returns the largest count of the range after the merge.
    int mergeCells(const std::uint32_t* other, std::size_t from, std::size_t to);

    // updateLevels for the rows [y0, y1) only: separate row ranges may be converted at once
    // (maxHits must be final).
    void updateRows(int y0, int y1) { convertLevels({0, y0, width, y1, 0, 0}); }

protected:
    // Counts to levels on the logarithmic scale of the largest count of the whole image.
    void convertLevels(const Part& part) override;

private:
    void buildThresholds(int* thresholds) const;
    void levelsOnBlack(const int* thresholds, int from, int to);
    void levelsOnWhite(const int* thresholds, int from, int to);
};
