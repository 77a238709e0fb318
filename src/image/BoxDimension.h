#pragma once

#include <optional>
#include <vector>

class Image;

// The box-counting dimension of a rendered attractor: the slope of log N(s) against the log of
// the number of boxes across the lit region, N(s) the number of boxes of side s pixels that hold
// a lit pixel, for s = 2, 4, 8 ... up to an eighth of the region. Counting against the boxes
// across rather than 1/s makes the partial boxes at the region's edges exact for filled and
// straight sets. Rasterisation thickens fine detail: on images below some 400 pixels a sparse
// set reads high by up to a tenth.
namespace BoxDimension {

// lit holds width x height flags, rows from the top. Nothing when fewer than three box sides
// fit (the lit region spans less than 32 pixels).
std::optional<double> estimate(const std::vector<unsigned char>& lit, int width, int height);

// The pixels of image with a density above 0 count as lit.
std::optional<double> estimate(Image& image);

} // namespace BoxDimension
