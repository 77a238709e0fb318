#pragma once

#include <cstddef>
#include <iosfwd>
#include <vector>

class ImageGray;

// Writes the grey levels of an image as a BMP file with the 12-byte core header: either one
// bit per pixel (black for level 0, white otherwise) or eight bits with a grey palette.
class BmpWriter {
public:
    // Images wider or higher than the header's 16-bit fields can hold are not written: the
    // stream gets its failbit instead.
    static void write(const ImageGray& image, std::ostream& stream, bool bitmap);

    static int rowBytes(int width, bool bitmap);

private:
    static std::vector<unsigned char> header(const ImageGray& image, bool bitmap);
    static void packRow(const unsigned char* gray, int width, bool bitmap, unsigned char* row);
};
