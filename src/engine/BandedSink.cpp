/*
 * Sizes the bands of a shared image and the buffers each worker needs for them.
 */
#include "BandedSink.h"

// Bands of 256 KB of cells: 16384 colour pixels or 65536 grey ones.
int SharedBands::shiftFor(bool color) {
    return color ? 14 : 16;
}

SharedBands::SharedBands(ImageDensity& image)
    : image(image), shift(shiftFor(image.color)),
      bands(static_cast<int>((static_cast<std::int64_t>(image.size) >> shift) + 1)),
      locks(std::make_unique<std::mutex[]>(static_cast<std::size_t>(bands))) {}

std::size_t SharedBands::workerBytes(int width, int height, bool color) {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The extra band holds the remainder. In colour, 800 x 600 gives 480000 >> 14 = 29, so 30
    // bands, each with 128 eight-byte entries and a fill counter.
    const std::size_t bands = (pixels >> shiftFor(color)) + 1;
    return bands * (BandedSink<true>::capacity * sizeof(std::uint64_t) + sizeof(int));
}
