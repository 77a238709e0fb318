/*
 * Streams an image as a BMP: the header and palette first, then the rows from the bottom up, the
 * order the format expects. write reuses one row buffer, sized by rowBytes and filled by packRow
 * in either pixel form. Multi-byte fields go out low byte first whatever the machine's own order.
 */
#include "BmpWriter.h"

#include "ImageGray.h"
#include "ProgressWindow.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {
constexpr int maxDimension = 0xFFFF;

void put16(std::vector<unsigned char>& bytes, unsigned value) {
    bytes.push_back(value & 0xFF);
    bytes.push_back((value >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>& bytes, unsigned value) {
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}
} // namespace

int BmpWriter::rowBytes(int width, bool bitmap) {
    // Rows are padded to a multiple of four bytes: width 33 takes 8 bytes as a bitmap and 36 in
    // grey.
    return bitmap ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4;
}

std::vector<unsigned char> BmpWriter::header(const ImageGray& image, bool bitmap) {
    // 14 bytes of file header, 12 of core header and 3 per palette entry: 26 + 2 * 3 = 32 and 26 +
    // 256 * 3 = 794.
    const unsigned pixelOffset = bitmap ? 32 : 794;
    const unsigned pixelBytes = static_cast<unsigned>(rowBytes(image.width, bitmap)) * image.height;
    std::vector<unsigned char> bytes = {'B', 'M'};
    put32(bytes, pixelBytes + pixelOffset);
    put32(bytes, 0);
    put32(bytes, pixelOffset);
    put32(bytes, 12);
    put16(bytes, image.width);
    put16(bytes, image.height);
    put16(bytes, 1);
    put16(bytes, bitmap ? 1 : 8);
    const int entries = bitmap ? 2 : 256;
    for (int i = 0; i < entries; ++i) {
        const unsigned char level = bitmap ? 255 * i : i;
        bytes.insert(bytes.end(), 3, level);
    }
    return bytes;
}

void BmpWriter::packRow(const unsigned char* gray, int width, bool bitmap, unsigned char* row) {
    if (!bitmap) {
        std::memcpy(row, gray, width);
        return;
    }
    // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
    for (int x = 0; x < width; ++x)
        if (gray[x] != 0)
            row[x / 8] |= 0x80 >> (x % 8);
}

void BmpWriter::write(const ImageGray& image, std::ostream& stream, bool bitmap) {
    if (image.width > maxDimension || image.height > maxDimension) {
        stream.setstate(std::ios::failbit);
        return;
    }
    const std::vector<unsigned char> head = header(image, bitmap);
    stream.write(reinterpret_cast<const char*>(head.data()), head.size());
    ProgressWindow progress("Saving BMP file", image.height);
    std::vector<unsigned char> row(rowBytes(image.width, bitmap));
    for (int y = image.height - 1, written = 1; y >= 0; --y, ++written) {
        // packRow only sets bits and leaves the padding alone, so without this the previous row
        // would show through.
        std::fill(row.begin(), row.end(), 0);
        packRow(image.gray + static_cast<size_t>(y) * image.width, image.width, bitmap, row.data());
        stream.write(reinterpret_cast<const char*>(row.data()), row.size());
        progress.set(written);
    }
}
