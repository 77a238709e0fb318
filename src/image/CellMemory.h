#pragma once

#include <cstddef>

// Zeroed memory for the accumulation cells of density images. Large buffers are mapped whole
// and offered transparent huge pages: the points land all over the image, and with 4 KB pages
// nearly every point would also miss the address translation cache. Pages are only committed
// when first written.
namespace CellMemory {
// Null when the memory cannot be had.
void* allocate(std::size_t bytes);
// bytes must be the size given to allocate.
void release(void* memory, std::size_t bytes);
} // namespace CellMemory
