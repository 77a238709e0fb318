/*
 * Shifts the grey levels when their range is used up and tints them for display. baseLevel and the
 * levels of the hit pixels move together, one step towards the background, and clear() puts
 * baseLevel back to its start for the current background.
 */
#include "ImagePseudoDensity.h"

ImagePseudoDensity::ImagePseudoDensity(int width, int height, bool color, int viewWidth,
                                       int viewHeight, int viewOffset)
    : Image(width, height, color, viewWidth, viewHeight, viewOffset) {
    resetBaseLevel();
}

void ImagePseudoDensity::resetBaseLevel() {
    baseLevel = blackBackground ? 127 : 128;
}

void ImagePseudoDensity::widenOnBlack() {
    --baseLevel;
    // Level 1 stays, because 0 would mark the pixel as never hit; on white, 254 stays for the same
    // reason.
    for (int p = 0; p < size; ++p)
        if (gray[p] > 1)
            --gray[p];
}

void ImagePseudoDensity::widenOnWhite() {
    ++baseLevel;
    for (int p = 0; p < size; ++p)
        if (gray[p] <= 253)
            ++gray[p];
}

void ImagePseudoDensity::convertLevels(const Part& part) {
    if (!color)
        return;
    const bool black = blackBackground;
    for (int y = part.y0; y < part.y1; ++y)
        for (int p = part.x0 + y * width; p < part.x1 + y * width; ++p) {
            const int level = gray[p];
            if (level == background)
                continue;
            for (int k = 0; k < 3; ++k) {
                const float c = colors[3 * p + k];
                rgb[3 * p + k] = black ? toByte(level * c) : toByte(255 - (1 - c) * (255 - level));
            }
        }
}

void ImagePseudoDensity::clear() {
    Image::clear();
    resetBaseLevel();
}
