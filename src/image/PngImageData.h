#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class PixelPacker;

// The image data of a PNG file, the content of its IDAT chunks: every row packed as the file
// stores it, behind its filter type byte, Paeth-filtered, and all rows compressed as one zlib
// stream. A large image is cut into bands of rows that are packed, filtered and compressed on
// separate threads; each band's compressor is primed with the 32 KB of filtered rows before
// it and ends on a byte boundary (a sync flush), so that the bands follow each other as one
// stream any reader decodes, about as small as a stream made in one piece.
class PngImageData {
public:
    // The least filtered bytes a band is given: smaller images are compressed in one piece.
    static constexpr std::size_t bandBytes = std::size_t(128) << 10;

    // Appends the zlib stream of the packer's height rows to out. rowsDone(n) is called on the
    // calling thread as the rows are compressed, n rising to height. threads 0: one per core.
    // False, out unchanged, when memory or the compressor fails.
    static bool compress(const PixelPacker& packer, int height, std::vector<unsigned char>& out,
                         const std::function<void(int)>& rowsDone, int threads = 0);

    // Filter type byte of the Paeth filter, and the filter itself for one row of bytesPerPixel
    // channels: raw row and the raw row above it (all zero for the first row) to filtered.
    static constexpr unsigned char paeth = 4;
    static void filterPaeth(const unsigned char* row, const unsigned char* above,
                            std::size_t bytes, std::size_t bytesPerPixel, unsigned char* out);
};
