/*
 * Converts image rows to 8-bit PNG samples. The alpha choice is fixed at construction and drives
 * the colour type, channel count and packing alike, so they agree. The image is held by reference
 * and must outlive the packer.
 */
#include "PixelPacker.h"

#include "ImageGray.h"

#include <cstring>

PixelPacker::PixelPacker(const ImageGray& image)
    : image_(image), alpha_(ImageGray::transparency == Transparency::alpha) {}

int PixelPacker::colorType() const {
    return (image_.color ? 2 : 0) + (alpha_ ? 4 : 0);
}

int PixelPacker::channels() const {
    return (image_.color ? 3 : 1) + (alpha_ ? 1 : 0);
}

size_t PixelPacker::rowBytes() const {
    return static_cast<size_t>(image_.width) * channels();
}

void PixelPacker::packRow(int y, unsigned char* out) const {
    const size_t first = static_cast<size_t>(y) * image_.width;
    const unsigned char* gray = image_.gray + first;
    const unsigned char* rgb = image_.color ? image_.rgb + 3 * first : nullptr;
    if (!alpha_) {
        std::memcpy(out, rgb ? rgb : gray, rowBytes());
        return;
    }
    // The grey level becomes the opacity, inverted unless the background is black: level 200 gives
    // alpha 200 on black, otherwise 55.
    const bool black = ImageGray::blackBackground;
    for (int x = 0; x < image_.width; ++x) {
        if (rgb) {
            *out++ = rgb[3 * x];
            *out++ = rgb[3 * x + 1];
            *out++ = rgb[3 * x + 2];
        } else {
            *out++ = ImageGray::foreground;
        }
        *out++ = black ? gray[x] : 255 - gray[x];
    }
}
