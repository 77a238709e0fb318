/*
 * Holds the pixel handling that the density classes build on: it sets single pixels, clears the
 * buffers and works out which rectangle of the image falls inside its view. Construction places
 * the view first, then prepares the colours and fills the buffers with the background. Drawing
 * takes that rectangle, has the virtual convertLevels() bring its levels up to date and hands the
 * pixels to the installed target. The colour map is shared by all images.
 */
#include "Image.h"

#include "BuiltinColorMaps.h"
#include "DrawTarget.h"
#include "PovRayColorMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

Image::Image(int width, int height, bool color, int viewWidth, int viewHeight, int viewOffset)
    : Image(width, height, color, viewWidth, viewHeight, viewOffset, true) {}

Image::Image(int width, int height, bool color, int viewWidth, int viewHeight, int viewOffset,
             bool runningColours)
    : ImageGray(width, height, color) {
    placeView(viewWidth, viewHeight, viewOffset);
    if (color) {
        if (runningColours)
            allocateColors("Image::Image(int,int,bool)");
        if (colorMap.empty())
            setColorMap(-1);
    }
    Image::clearImage();
}

// A source without running colours, such as an ImageDensity, yields a copy whose colors stays
// null.
Image::Image(const Image& other)
    : ImageGray(other), viewOffset(other.viewOffset), viewWidth(other.viewWidth),
      viewHeight(other.viewHeight), scrolled(other.scrolled) {
    if (!other.colors)
        return;
    allocateColors("Image::copy(const Image&)");
    std::memcpy(colors, other.colors, 3 * sizeof(float) * size);
}

Image::~Image() {
    std::free(colors);
}

void Image::releaseBuffers() {
    std::free(colors);
    colors = nullptr;
    release();
}

void Image::allocateColors(const char* where) {
    colors = static_cast<float*>(std::calloc(3 * static_cast<size_t>(size), sizeof(float)));
    if (!colors) {
        std::cerr << "Calloc failed in " << where << "!\n" << std::flush;
        std::exit(EXIT_FAILURE);
    }
}

void Image::placeView(int vw, int vh, int offset) {
    if (vw == -1 && vh == -1) {
        vw = width;
        vh = height;
    }
    viewWidth = vw;
    viewHeight = vh;
    viewOffset = offset;
    scrolled = vw < width && vh < height;
    if (!scrolled)
        return;
    // An 800x600 image in a 400x300 view gets -200 + 800 * -150 = -120200, which moveView() and
    // visiblePart() split again with % and / into -200 and -150.
    if (offset == -1)
        viewOffset = (vw - width) / 2 + width * ((vh - height) / 2);
    // An offset given by the caller may lie out of range, so a move by nothing clamps it.
    moveView(0, 0);
}

void Image::addPoint(int x, int y) {
    if (!contains(x, y))
        return;
    const int index = x + y * width;
    gray[index] = foreground;
    if (color)
        std::memset(rgb + 3 * index, foreground, 3);
}

void Image::addColor(int x, int y, float t) {
    if (!color || !contains(x, y))
        return;
    float r, g, b;
    lookupColor(t, r, g, b);
    mixColor(x + y * width, r, g, b);
}

int Image::density(int x, int y) {
    if (!contains(x, y))
        return 0;
    return std::abs(gray[x + y * width] - background);
}

bool Image::isEmpty() {
    return std::all_of(gray, gray + size, [](unsigned char level) { return level == background; });
}

void Image::clear() {
    clearImage();
}

void Image::clearImage() {
    std::memset(gray, background, size);
    if (!color)
        return;
    if (colors)
        std::fill(colors, colors + 3 * static_cast<size_t>(size), 0.0f);
    std::memset(rgb, background, 3 * static_cast<size_t>(size));
}

void Image::mixColor(int index, float r, float g, float b) {
    unsigned char* pixel = rgb + 3 * index;
    pixel[0] = toByte(255 * r);
    pixel[1] = toByte(255 * g);
    pixel[2] = toByte(255 * b);
}

Image::Part Image::visiblePart() const {
    if (scrolled) {
        const int x0 = -(viewOffset % width), y0 = -(viewOffset / width);
        return {x0, y0, x0 + viewWidth, y0 + viewHeight, 0, 0};
    }
    // The image is centred, and a negative left or top is the amount cropped on that side. An
    // 800x200 image in a 400x300 view has left -200 and top 50, so columns 200 to 599 and rows 0
    // to 199 are drawn at (0, 50).
    const int left = (viewWidth - width) / 2, top = (viewHeight - height) / 2;
    const int x0 = std::max(0, -left), y0 = std::max(0, -top);
    const int x1 = std::max(x0, std::min(width, viewWidth - left));
    const int y1 = std::max(y0, std::min(height, viewHeight - top));
    return {x0, y0, x1, y1, left + x0, top + y0};
}

void Image::draw() {
    const Part part = visiblePart();
    // Converted before the target is checked, so that the levels are current even when nothing is
    // drawn.
    convertLevels(part);
    DrawTarget* target = DrawTarget::current();
    if (!target || part.x1 <= part.x0 || part.y1 <= part.y0)
        return;
    const size_t first = part.x0 + static_cast<size_t>(part.y0) * width;
    const int w = part.x1 - part.x0, h = part.y1 - part.y0;
    if (color)
        target->drawRgb(rgb + 3 * first, part.left, part.top, w, h, width);
    else
        target->drawGray(gray + first, part.left, part.top, w, h, width);
}

void Image::moveView(int dx, int dy) {
    int x0 = viewOffset % width + dx;
    int y0 = viewOffset / width + dy;
    // In a scrolled view this keeps x0 between viewWidth - width and 0. Truncating % and / recover
    // the two parts of the offset only while neither is positive and x0 stays above -width.
    x0 = std::max(std::min(x0, 0), viewWidth - width);
    y0 = std::max(std::min(y0, 0), viewHeight - height);
    viewOffset = x0 + y0 * width;
}

void Image::setColorMap(int id) {
    colorMap = BuiltinColorMaps::stops(id);
    colorMapChanged();
}

void Image::readColorMap(const std::string& text) {
    colorMap = PovRayColorMap::read(text);
    colorMapChanged();
}

void Image::colorMapChanged() {
    ColorLookup::shared().rebuild(colorMap);
}
