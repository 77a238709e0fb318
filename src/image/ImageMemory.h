#pragma once

#include <cstdint>

// What an image takes in memory, and how much memory the machine has: the checks that refuse
// a rendering or an animation before it allocates its images.
class ImageMemory {
public:
    // Bytes of one density image: the grey byte and, for true density, the hit counter; in
    // colour mode also the rgb bytes and the three colour floats. 0 for an empty size.
    static std::uint64_t densityImageBytes(int width, int height, bool color, bool trueDensity);
    // Bytes of a plain image (a copied frame): grey and, in colour mode, rgb and colour floats.
    static std::uint64_t plainImageBytes(int width, int height, bool color);
    // The machine's physical memory in bytes; 0 when it cannot be read.
    static std::uint64_t physical();
};
