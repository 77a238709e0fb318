#pragma once

#include <cstdint>
#include <vector>

class ImageDensity;

// The hits and colours of a density image as plain sums that add up across images: per pixel
// the hit count in a wide type and the three colour components times that count. Processes
// that iterate parts of one picture add their sums element by element and turn the total back
// into an image, which then equals the images merged.
struct HitSums {
    std::vector<std::uint64_t> counts;
    std::vector<double> colors; // 3 per pixel, empty for grey images

    static HitSums of(const ImageDensity& image);
    // Puts the sums into image, of their size: counts clamped to the hit limit, colours the
    // hit-weighted means. The grey levels follow at the next draw.
    void into(ImageDensity& image) const;
};
