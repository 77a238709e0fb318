/*
 * Accumulates hits and colour sums in cells and derives the grey and rgb buffers from them on
 * demand. convertLevels() builds 256 count thresholds from maxHits, then turns counts of the
 * requested part into levels and tints them with the mean colour. maxHits has to match the counts
 * before that: addPoint() and the merge of a whole image maintain it, while a range merge leaves
 * it to the caller. A point is counted first and coloured second, since mixColor() reads the new
 * count.
 */
#include "ImageDensity.h"

#include "CellMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {
// Returns the first index whose threshold reaches the count: with maxHits 99, T[127] is 9 and
// T[128] is 10, so 10 hits give level 128.
int levelOf(const int* thresholds, int count) {
    return static_cast<int>(std::lower_bound(thresholds, thresholds + 256, count) - thresholds);
}

// Rounds, where toByte() truncates: a component of 0.5 becomes 128 here and 127 there. A value
// that is not a number gives 0.
std::uint32_t byteOf(float component) {
    const float v = std::round(255 * component);
    return v > 0 ? (v < 255 ? static_cast<std::uint32_t>(v) : 255u) : 0u;
}
} // namespace

ImageDensity::ImageDensity(int width, int height, bool color, int viewWidth, int viewHeight,
                           int viewOffset)
    : Image(width, height, color, viewWidth, viewHeight, viewOffset, false),
      stride(color ? 4 : 1) {
    const std::size_t bytes = sizeof(std::uint32_t) * stride * static_cast<std::size_t>(size);
    cells = static_cast<std::uint32_t*>(CellMemory::allocate(bytes));
    if (!cells) {
        releaseBuffers();
        std::cerr << "calloc of " << bytes
                  << " B failed in ImageDensity::ImageDensity(int,int,int,int,int,bool)!\n"
                  << std::flush;
        std::exit(EXIT_FAILURE);
    }
}

ImageDensity::~ImageDensity() {
    CellMemory::release(cells, sizeof(std::uint32_t) * stride * static_cast<std::size_t>(size));
}

void ImageDensity::meanColor(int index, float& r, float& g, float& b) const {
    const std::uint32_t* c = cells + index * std::size_t(stride);
    const std::uint32_t n = std::min(c[0], colourLimit);
    if (!color || n == 0) {
        r = g = b = 0;
        return;
    }
    const float scale = 1.0f / (255.0f * static_cast<float>(n));
    r = static_cast<float>(c[1]) * scale;
    g = static_cast<float>(c[2]) * scale;
    b = static_cast<float>(c[3]) * scale;
}

void ImageDensity::mixColor(int index, float r, float g, float b) {
    std::uint32_t* c = cells + index * std::size_t(stride);
    // The count already includes this point, so point number colourLimit is still summed and the
    // next is not, as in addTo(). A channel sum thus reaches at most 255 * 2^24, which fits in 32
    // bits.
    if (c[0] < 1 || c[0] > colourLimit)
        return;
    c[1] += byteOf(r);
    c[2] += byteOf(g);
    c[3] += byteOf(b);
}

// T[i] = trunc((maxHits + 1)^(i / 255)), with T[255] exactly maxHits + 1.
void ImageDensity::buildThresholds(int* thresholds) const {
    const double top = static_cast<double>(maxHits) + 1;
    for (int i = 0; i < 255; ++i)
        thresholds[i] = static_cast<int>(std::pow(top, i / 255.0));
    // Set directly rather than by pow(), so that rounding cannot leave it below a count. maxHits
    // is at most hitLimit, so the + 1 still fits in an int.
    thresholds[255] = maxHits + 1;
    // levelOf() searches by bisection and needs thresholds that never decrease.
    for (int i = 1; i < 256; ++i)
        thresholds[i] = std::max(thresholds[i], thresholds[i - 1]);
}

void ImageDensity::levelsOnBlack(const int* thresholds, int from, int to) {
    for (int p = from; p < to; ++p) {
        const int count = hitsAt(p);
        if (count <= 0 || count <= thresholds[gray[p]])
            continue;
        const int level = levelOf(thresholds, count);
        gray[p] = static_cast<unsigned char>(level);
        if (!color)
            continue;
        float mean[3];
        meanColor(p, mean[0], mean[1], mean[2]);
        for (int k = 0; k < 3; ++k)
            rgb[3 * p + k] = toByte(level * mean[k]);
    }
}

void ImageDensity::levelsOnWhite(const int* thresholds, int from, int to) {
    for (int p = from; p < to; ++p) {
        const int count = hitsAt(p);
        if (count <= 0 || (!color && count <= thresholds[255 - gray[p]]))
            continue;
        const int level = levelOf(thresholds, count);
        gray[p] = static_cast<unsigned char>(255 - level);
        if (!color)
            continue;
        float mean[3];
        meanColor(p, mean[0], mean[1], mean[2]);
        // White stands for no hits: at level 200 a mean component of 0.5 gives 255 - 0.5 * 200 =
        // 155, and at level 0 the pixel is white whatever its colour.
        for (int k = 0; k < 3; ++k)
            rgb[3 * p + k] = toByte(255 - (1 - mean[k]) * level);
    }
}

void ImageDensity::convertLevels(const Part& part) {
    // The table is local and a pixel is written only through its own row, which lets updateRows()
    // convert separate row ranges on several threads.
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
    // The counts are tested, since the grey levels lag behind them until the next conversion.
    for (int p = 0; p < size; ++p)
        if (hitsAt(p) != 0)
            return false;
    return true;
}

void ImageDensity::clear() {
    Image::clear();
    std::fill(cells, cells + stride * static_cast<std::size_t>(size), 0u);
    maxHits = 0;
}

void ImageDensity::refreshMaxHits() {
    maxHits = 0;
    for (int p = 0; p < size; ++p)
        maxHits = std::max(maxHits, hitsAt(p));
}

bool ImageDensity::merge(const ImageDensity& other) {
    if (other.width != width || other.height != height || other.color != color)
        return false;
    mergeCells(other.cells);
    return true;
}

// Colour sums beyond colourLimit points are scaled down to colourLimit points of the same mean.
void ImageDensity::mergeCells(const std::uint32_t* other) {
    maxHits = mergeCells(other, 0, static_cast<std::size_t>(size));
}

int ImageDensity::mergeCells(const std::uint32_t* other, std::size_t from, std::size_t to) {
    std::uint32_t top = 0;
    to = std::min(to, static_cast<std::size_t>(size));
    for (std::size_t p = from; p < to; ++p) {
        std::uint32_t* c = cells + p * stride;
        const std::uint32_t* o = other + p * stride;
        const std::uint64_t total = std::uint64_t(c[0]) + o[0];
        if (color) {
            const std::uint64_t na = std::min(c[0], colourLimit), nb = std::min(o[0], colourLimit);
            const std::uint64_t n = na + nb;
            if (n > colourLimit) {
                // Two pixels of 2^24 hits each give n = 2^25, so their added sums are halved. The
                // product needs 64 bits; the result fits in 32 again and matches the divisor that
                // meanColor() caps at colourLimit.
                for (int k = 1; k < 4; ++k)
                    c[k] = static_cast<std::uint32_t>((std::uint64_t(c[k]) + o[k]) * colourLimit / n);
            } else {
                for (int k = 1; k < 4; ++k)
                    c[k] += o[k];
            }
        }
        c[0] = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, hitLimit));
        top = std::max(top, c[0]);
    }
    return static_cast<int>(top);
}
