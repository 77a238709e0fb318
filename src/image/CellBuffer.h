#pragma once

#include <cstddef>
#include <cstdint>

// Accumulation cells without an image around them: what a worker of a parallel render adds its
// points to before they are merged into the image (ImageDensity::mergeCells). Zeroed, taken
// from CellMemory, so the pages are committed by the thread that first writes them.
class CellBuffer {
public:
    CellBuffer() = default;
    // count 32-bit cells; valid() is false when the memory cannot be had.
    explicit CellBuffer(std::size_t count);
    CellBuffer(CellBuffer&& other) noexcept;
    CellBuffer& operator=(CellBuffer&& other) noexcept;
    CellBuffer(const CellBuffer&) = delete;
    CellBuffer& operator=(const CellBuffer&) = delete;
    ~CellBuffer();

    bool valid() const { return cells != nullptr; }
    std::uint32_t* data() const { return cells; }
    std::size_t size() const { return words; }

private:
    void release();
    std::uint32_t* cells = nullptr;
    std::size_t words = 0;
};
