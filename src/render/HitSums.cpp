#include "HitSums.h"

#include "ImageDensity.h"

#include <algorithm>

HitSums HitSums::of(const ImageDensity& image) {
    HitSums sums;
    const int size = image.size;
    sums.counts.assign(image.hits, image.hits + size);
    if (image.color) {
        sums.colors.resize(3 * static_cast<std::size_t>(size));
        for (int p = 0; p < size; ++p)
            for (int k = 0; k < 3; ++k)
                sums.colors[3 * p + k] =
                    static_cast<double>(image.colors[3 * p + k]) * image.hits[p];
    }
    return sums;
}

void HitSums::into(ImageDensity& image) const {
    image.maxHits = 0;
    for (int p = 0; p < image.size; ++p) {
        const std::uint64_t count = counts[p];
        image.hits[p] = static_cast<int>(std::min<std::uint64_t>(count, hitLimit));
        image.maxHits = std::max(image.maxHits, image.hits[p]);
        if (image.color && count > 0)
            for (int k = 0; k < 3; ++k)
                image.colors[3 * p + k] =
                    static_cast<float>(colors[3 * p + k] / static_cast<double>(count));
    }
}
