#include "FrameMemory.h"

#include "AnimationKind.h"

#include <unistd.h>

namespace {
std::uint64_t pixels(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

std::uint64_t times(long long count, std::uint64_t each) {
    if (count <= 0)
        return 0;
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(count), each, &product))
        return UINT64_MAX;
    return product;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

constexpr std::uint64_t colorBytesPerPixel = 3 + 3 * sizeof(float);
} // namespace

long long FrameMemory::frames(int kind, int n) {
    if (kind == AnimationKind::zoom)
        return n;
    if (kind == AnimationKind::rotation)
        return 2LL * n;
    return n + 1LL;
}

long long FrameMemory::copies(int kind, int n, bool forFile) {
    return forFile && kind == AnimationKind::transition ? n + 1LL : 0;
}

std::uint64_t FrameMemory::densityFrameBytes(int width, int height, bool color, bool trueDensity) {
    std::uint64_t perPixel = 1;
    if (trueDensity)
        perPixel += sizeof(std::int32_t);
    if (color)
        perPixel += colorBytesPerPixel;
    return perPixel * pixels(width, height);
}

std::uint64_t FrameMemory::copyBytes(int width, int height, bool color) {
    return (color ? 1 + colorBytesPerPixel : 1) * pixels(width, height);
}

std::uint64_t FrameMemory::bytes(long long frames, long long copies, int width, int height,
                                 bool color, bool trueDensity) {
    return plus(times(frames, densityFrameBytes(width, height, color, trueDensity)),
                times(copies, copyBytes(width, height, color)));
}

std::uint64_t FrameMemory::physicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t FrameMemory::budget() {
    const std::uint64_t physical = physicalMemory();
    return physical == 0 ? UINT64_MAX : physical / 2;
}
