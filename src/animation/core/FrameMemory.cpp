/*
 * Estimates the memory of an animation's images and the limit to hold it against. Sums and
 * products stick at UINT64_MAX, so a huge request cannot wrap round to a small number.
 */
#include "FrameMemory.h"

#include "AnimationKind.h"
#include "ImageMemory.h"

namespace {
std::uint64_t times(long long count, std::uint64_t each) {
    // A negative count would turn into a huge one in the unsigned cast below.
    if (count <= 0)
        return 0;
    std::uint64_t product = 0;
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(count), each, &product))
        return UINT64_MAX;
    return product;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b) {
    // Compares before adding, because the sum itself would already have wrapped.
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}
} // namespace

long long FrameMemory::frames(int kind, int n) {
    if (kind == AnimationKind::zoom)
        return n;
    // The long long factor keeps 2n from overflowing int for a large n.
    if (kind == AnimationKind::rotation)
        return 2LL * n;
    return n + 1LL;
}

long long FrameMemory::copies(int kind, int n, bool forFile) {
    return forFile && kind == AnimationKind::transition ? n + 1LL : 0;
}

std::uint64_t FrameMemory::bytes(long long frames, long long copies, int width, int height,
                                 bool color, bool trueDensity) {
    return plus(times(frames, ImageMemory::densityImageBytes(width, height, color, trueDensity)),
                times(copies, ImageMemory::plainImageBytes(width, height, color)));
}

std::uint64_t FrameMemory::budget() {
    const std::uint64_t physical = ImageMemory::physical();
    return physical == 0 ? UINT64_MAX : physical / 2;
}
