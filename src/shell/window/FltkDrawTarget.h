/*
 * FLTK's side of the DrawTarget interface.
 */
#pragma once

#include "DrawTarget.h"

// Draws image pixels into the current window.
class FltkDrawTarget final : public DrawTarget {
public:
    // lineStride is the distance between row starts in pixels, not bytes.
    void drawRgb(const unsigned char* pixels, int x, int y, int width, int height,
                 int lineStride) override;
    void drawGray(const unsigned char* pixels, int x, int y, int width, int height,
                  int lineStride) override;
};
