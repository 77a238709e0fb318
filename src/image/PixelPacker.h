#pragma once

#include <cstddef>

class ImageGray;

// The pixel layout shared by the PNG and MNG writers under the current transparency and
// background settings: grey or RGB, plus an alpha channel with alpha transparency.
class PixelPacker {
public:
    explicit PixelPacker(const ImageGray& image);

    // PNG colour type: 0 grey, 2 RGB, 4 grey + alpha, 6 RGBA.
    int colorType() const;
    int channels() const;
    size_t rowBytes() const;
    // Writes row y (from the top) to out, rowBytes() bytes.
    void packRow(int y, unsigned char* out) const;

private:
    const ImageGray& image_;
    bool alpha_;
};
