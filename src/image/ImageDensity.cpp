#include "ImageDensity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {
int levelOf(const int* thresholds, int count) {
    return static_cast<int>(std::lower_bound(thresholds, thresholds + 256, count) - thresholds);
}
} // namespace

ImageDensity::ImageDensity(int width, int height, bool color, int viewWidth, int viewHeight,
                           int viewOffset)
    : Image(width, height, color, viewWidth, viewHeight, viewOffset) {
    hits = static_cast<int*>(std::calloc(size, sizeof(int)));
    if (!hits) {
        const long long bytes = 4LL * size;
        releaseBuffers();
        std::cerr << "calloc of " << bytes
                  << " B failed in ImageDensity::ImageDensity(int,int,int,int,int,bool)!\n"
                  << std::flush;
        std::exit(EXIT_FAILURE);
    }
}

ImageDensity::~ImageDensity() {
    std::free(hits);
}

// T[i] = trunc((maxHits + 1)^(i / 255)), with T[255] exactly maxHits + 1.
void ImageDensity::buildThresholds(int* thresholds) const {
    const double top = static_cast<double>(maxHits) + 1;
    for (int i = 0; i < 255; ++i)
        thresholds[i] = static_cast<int>(std::pow(top, i / 255.0));
    thresholds[255] = maxHits + 1;
    for (int i = 1; i < 256; ++i)
        thresholds[i] = std::max(thresholds[i], thresholds[i - 1]);
}

void ImageDensity::levelsOnBlack(const int* thresholds, int from, int to) {
    for (int p = from; p < to; ++p) {
        const int count = hits[p];
        if (count <= 0 || count <= thresholds[gray[p]])
            continue;
        const int level = levelOf(thresholds, count);
        gray[p] = static_cast<unsigned char>(level);
        if (color)
            for (int k = 0; k < 3; ++k)
                rgb[3 * p + k] = toByte(level * colors[3 * p + k]);
    }
}

void ImageDensity::levelsOnWhite(const int* thresholds, int from, int to) {
    for (int p = from; p < to; ++p) {
        const int count = hits[p];
        if (count <= 0 || (!color && count <= thresholds[255 - gray[p]]))
            continue;
        const int level = levelOf(thresholds, count);
        gray[p] = static_cast<unsigned char>(255 - level);
        if (color)
            for (int k = 0; k < 3; ++k)
                rgb[3 * p + k] = toByte(255 - (1 - colors[3 * p + k]) * level);
    }
}

void ImageDensity::convertLevels(const Part& part) {
    int thresholds[256];
    buildThresholds(thresholds);
    for (int y = part.y0; y < part.y1; ++y) {
        const int from = part.x0 + y * width, to = part.x1 + y * width;
        if (blackBackground)
            levelsOnBlack(thresholds, from, to);
        else
            levelsOnWhite(thresholds, from, to);
    }
}

bool ImageDensity::isEmpty() {
    return std::all_of(hits, hits + size, [](int h) { return h == 0; });
}

void ImageDensity::clear() {
    Image::clear();
    std::fill(hits, hits + size, 0);
    maxHits = 0;
}

bool ImageDensity::merge(const ImageDensity& other) {
    if (other.width != width || other.height != height || other.color != color)
        return false;
    maxHits = 0;
    for (int p = 0; p < size; ++p) {
        const long long a = hits[p];
        const long long b = other.hits[p];
        if (color && a + b > 0)
            for (int k = 0; k < 3; ++k)
                colors[3 * p + k] = static_cast<float>(
                    (a * colors[3 * p + k] + b * other.colors[3 * p + k]) / double(a + b));
        hits[p] = static_cast<int>(std::min<long long>(a + b, hitLimit));
        maxHits = std::max(maxHits, hits[p]);
    }
    return true;
}
