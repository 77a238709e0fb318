/*
 * Estimates image memory as bytes per pixel times pixel count, widened to 64 bits before
 * multiplying, and derives the physical memory from sysconf().
 */
#include "ImageMemory.h"

#include <unistd.h>

namespace {
std::uint64_t pixels(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

constexpr std::uint64_t colorBytesPerPixel = 3 + 3 * sizeof(float);
} // namespace

std::uint64_t ImageMemory::densityImageBytes(int width, int height, bool color, bool trueDensity) {
    std::uint64_t perPixel = 1;
    if (trueDensity)
        perPixel += sizeof(std::int32_t);
    if (color)
        perPixel += colorBytesPerPixel;
    // A true-density colour pixel comes to 1 + 4 + 15 = 20 bytes, the same as the grey byte, three
    // rgb bytes and 16-byte cell of an ImageDensity.
    return perPixel * pixels(width, height);
}

std::uint64_t ImageMemory::plainImageBytes(int width, int height, bool color) {
    return (color ? 1 + colorBytesPerPixel : 1) * pixels(width, height);
}

std::uint64_t ImageMemory::physical() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}
