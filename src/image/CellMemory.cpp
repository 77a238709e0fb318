/*
 * Takes small blocks from calloc and those of 4 MiB or more from an anonymous mapping, both
 * zeroed. release chooses between free and munmap by the size alone.
 */
#include "CellMemory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {
constexpr std::size_t mappedFrom = std::size_t(4) << 20;
}

void* CellMemory::allocate(std::size_t bytes) {
    // calloc may return null for zero bytes, which would look like a failure.
    if (bytes < mappedFrom)
        return std::calloc(bytes > 0 ? bytes : 1, 1);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
#ifdef MADV_HUGEPAGE
    madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

void CellMemory::release(void* memory, std::size_t bytes) {
    if (!memory)
        return;
    if (bytes < mappedFrom)
        std::free(memory);
    else
        munmap(memory, bytes);
}
