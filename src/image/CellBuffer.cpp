/*
 * Owns one block from CellMemory and moves it without copying. The word count travels with the
 * pointer, because release must pass back the size that was allocated.
 */
#include "CellBuffer.h"

#include "CellMemory.h"

#include <utility>

// cells is declared before words, so it is already set when words tests it.
CellBuffer::CellBuffer(std::size_t count)
    : cells(static_cast<std::uint32_t*>(CellMemory::allocate(count * sizeof(std::uint32_t)))),
      words(cells ? count : 0) {}

CellBuffer::CellBuffer(CellBuffer&& other) noexcept
    : cells(std::exchange(other.cells, nullptr)), words(std::exchange(other.words, 0)) {}

CellBuffer& CellBuffer::operator=(CellBuffer&& other) noexcept {
    if (this != &other) {
        release();
        cells = std::exchange(other.cells, nullptr);
        words = std::exchange(other.words, 0);
    }
    return *this;
}

CellBuffer::~CellBuffer() {
    release();
}

void CellBuffer::release() {
    CellMemory::release(cells, words * sizeof(std::uint32_t));
    cells = nullptr;
    words = 0;
}
