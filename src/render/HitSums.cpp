/*
 * Converts a density image into per-pixel sums and back. Multiplying each mean colour by its hits
 * makes the sums of several images addable, which the means are not; dividing by the total count
 * afterwards gives the mean of all the hits together.
 */
#include "HitSums.h"

#include "ImageDensity.h"

#include <algorithm>
#include <cmath>

HitSums HitSums::of(const ImageDensity& image) {
    HitSums sums;
    const int size = image.size;
    sums.counts.resize(size);
    for (int p = 0; p < size; ++p)
        sums.counts[p] = static_cast<std::uint64_t>(image.hitsAt(p));
    if (image.color) {
        sums.colors.resize(3 * static_cast<std::size_t>(size));
        for (int p = 0; p < size; ++p) {
            float c[3];
            image.meanColor(p, c[0], c[1], c[2]);
            // A mean of 0.5 over 4 hits gives 2; added to a mean of 1 over 2 hits it makes 4 over
            // 6 hits, the correct mean of 0.667.
            for (int k = 0; k < 3; ++k)
                sums.colors[3 * p + k] = static_cast<double>(c[k]) * image.hitsAt(p);
        }
    }
    return sums;
}

// The colour sums of a cell hold bytes for at most colourLimit points: the mean is scaled to
// the points the cell counts colours for.
void HitSums::into(ImageDensity& image) const {
    image.maxHits = 0;
    for (int p = 0; p < image.size; ++p) {
        const std::uint64_t count = counts[p];
        // Word 0 of a cell is the hit count and, in colour images, words 1 to 3 are the colour
        // sums.
        std::uint32_t* cell = image.cells + static_cast<std::size_t>(p) * image.stride;
        cell[0] = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, hitLimit));
        image.maxHits = std::max(image.maxHits, static_cast<int>(cell[0]));
        if (!image.color)
            continue;
        const double weight = 255.0 * std::min<std::uint64_t>(count, ImageDensity::colourLimit);
        // With 10 hits, below colourLimit, and a colour sum of 5, the mean 0.5 times 2550 stores
        // 1275. A pixel without hits gets 0, which avoids dividing by zero.
        for (int k = 0; k < 3; ++k)
            cell[1 + k] = count > 0 ? static_cast<std::uint32_t>(std::lround(
                                          colors[3 * p + k] / static_cast<double>(count) * weight))
                                    : 0;
    }
}
