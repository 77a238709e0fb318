/*
 * Fits a built framing into the image and centres it, so that project can turn skeleton points
 * into pixels.
 */
#include "Projection.h"

#include "Skeleton.h"

#include <cassert>

Projection::Projection(const Framing& framing, int width, int height, const Skeleton& skeleton,
                       int imageCount)
    : generalFrame(skeleton.functions[0]) {
    assert(framing.built && "Projection.cpp: the framing must be built");
    generalFrameActive = !generalFrame.isIdentity();
    // This one call passes true, ahead of the calls in project, which pass false; x and y are
    // scratch values.
    if (generalFrameActive) {
        float x = 0, y = 0;
        generalFrame.applyInverse(x, y, true);
    }
    double w = width, h = height;
    // The tighter side sets the scale: a 2 by 1 framing in 800 by 600 pixels compares 1200 with
    // 800, so the width decides and gives about 384 pixels per unit. The small addend keeps the
    // division finite for a framing of no extent.
    if (h * framing.width > w * framing.height)
        scale = static_cast<float>(w * margin / (framing.width + 0.00001));
    else
        scale = static_cast<float>(h * margin / (framing.height + 0.00001));
    offsetX = toPixel(width / 2 - double(scale) * framing.centerX);
    offsetY = toPixel(double(scale) * framing.centerY + height / 2);
    juliaPoints.reset(imageCount);
}
