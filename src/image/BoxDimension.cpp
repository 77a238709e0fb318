


/*
 * Estimates a dimension from a grid of lit flags. litRegion finds the bounding box of the lit
 * pixels, occupiedBoxes counts the boxes they touch at each side length, and slope fits a line
 * through the logarithms of those counts. The Image overload only turns densities into flags and
 * passes them to the other one.
 */
#include "BoxDimension.h"

#include "Image.h"

#include <algorithm>
#include <cmath>

namespace BoxDimension {

namespace {

constexpr int finestSide = 2;    // pixels
constexpr int coarsestBoxes = 8; // across the region

struct Region {
    int x0, y0, x1, y1; // lit pixels lie in [x0, x1) x [y0, y1)
    int extent() const { return std::max(x1 - x0, y1 - y0); }
};

std::optional<Region> litRegion(const std::vector<unsigned char>& lit, int width, int height) {
    // Starts inside out, so the first lit pixel sets all four bounds. With none lit, x1 stays 0
    // and the test after the loop reports an empty region.
    Region r{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (lit[static_cast<std::size_t>(y) * width + x]) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
    if (r.x1 <= r.x0)
        return std::nullopt;
    return r;
}

// The boxes of side s pixels, laid from the region's corner, that hold a lit pixel. Sides of
// whole pixels keep every pixel in one box.
double occupiedBoxes(const std::vector<unsigned char>& lit, int width, const Region& r, int s) {
    // Rounds up so that a partial box at the edge counts: 33 pixels at side 4 give 9 columns.
    const int columns = (r.x1 - r.x0 + s - 1) / s;
    const int rows = (r.y1 - r.y0 + s - 1) / s;
    std::vector<unsigned char> box(static_cast<std::size_t>(columns) * rows, 0);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (lit[static_cast<std::size_t>(y) * width + x])
                box[static_cast<std::size_t>((y - r.y0) / s) * columns + (x - r.x0) / s] = 1;
    return static_cast<double>(std::count(box.begin(), box.end(), 1));
}

// Least-squares slope of ys over xs.
double slope(const std::vector<double>& xs, const std::vector<double>& ys) {
    const double n = static_cast<double>(xs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        sx += xs[i];
        sy += ys[i];
        sxx += xs[i] * xs[i];
        sxy += xs[i] * ys[i];
    }
    // The divisor is zero when all xs are equal. estimate passes at least three values that
    // differ, since the boxes across shrink with each doubling of the side.
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

} // namespace

std::optional<double> estimate(const std::vector<unsigned char>& lit, int width, int height) {
    if (width <= 0 || height <= 0 || lit.size() < static_cast<std::size_t>(width) * height)
        return std::nullopt;
    std::optional<Region> region = litRegion(lit, width, height);
    if (!region)
        return std::nullopt;
    std::vector<double> logBoxesAcross, logCount;
    const int extent = region->extent();
    // An extent of 64 allows sides 2, 4 and 8, just enough for the three points needed below; 63 /
    // 8 = 7 stops after side 4.
    for (int s = finestSide; s <= extent / coarsestBoxes; s *= 2) {
        logBoxesAcross.push_back(std::log(static_cast<double>((extent + s - 1) / s)));
        // The region holds a lit pixel, so the count is at least 1 and its logarithm finite.
        logCount.push_back(std::log(occupiedBoxes(lit, width, *region, s)));
    }
    if (logCount.size() < 3)
        return std::nullopt;
    return slope(logBoxesAcross, logCount);
}

std::optional<double> estimate(Image& image) {
    std::vector<unsigned char> lit(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            lit[static_cast<std::size_t>(y) * image.width + x] = image.density(x, y) > 0;
    return estimate(lit, image.width, image.height);
}

} // namespace BoxDimension
