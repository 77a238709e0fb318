/*
 * Estimates the memory of a render's parts in bytes and derives from it how many workers fit into
 * a budget.
 */
#include "MemoryBudget.h"

#include "BandedSink.h"
#include "ImageMemory.h"

#include <algorithm>
#include <cstdint>

// For the Julia types the result is fixed at 2 * 4 * 2097152 bytes, or 16 MiB, whatever the image
// size.
std::uint64_t MemoryBudget::bytesPerWorker(int width, int height, bool color, SystemType type) {
    // Two float vectors with room for 2000000 entries each, reserved at the first stacked point.
    const std::uint64_t juliaStack = 2 * sizeof(float) * (1u << 21);
    const bool julia = type != SystemType::linear && type != SystemType::sinusoidal &&
                       type != SystemType::formula;
    return julia ? juliaStack : SharedBands::workerBytes(width, height, color);
}

std::uint64_t MemoryBudget::writerBytes(int width, int height) {
    return 4 * static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

std::uint64_t MemoryBudget::defaultBudget() {
    std::uint64_t physical = ImageMemory::physical();
    // An unknown memory size, reported as 0, means no limit.
    return physical == 0 ? UINT64_MAX : physical / 4 * 3;
}

int MemoryBudget::workersWithin(int requested, std::uint64_t perImage, std::uint64_t shared,
                                std::uint64_t budget) {
    if (perImage == 0)
        return std::max(requested, 1);
    // Also keeps the subtraction below from wrapping around. With a budget of 100, 20 shared and
    // 30 per image, 80 / 30 allows 2 workers; 0 means that not even one fits.
    if (shared + perImage > budget)
        return 0;
    std::uint64_t affordable = (budget - shared) / perImage;
    return static_cast<int>(std::min<std::uint64_t>(affordable, std::max(requested, 1)));
}
