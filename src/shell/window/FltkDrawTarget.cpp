/*
 * Passes pixel rows to FLTK's image calls.
 */
#include "FltkDrawTarget.h"

#include <FL/fl_draw.H>

void FltkDrawTarget::drawRgb(const unsigned char* pixels, int x, int y, int width, int height,
                             int lineStride) {
    // The stride counts pixels while FLTK expects bytes: 240 pixels make 720.
    fl_draw_image(pixels, x, y, width, height, 3, 3 * lineStride);
}

void FltkDrawTarget::drawGray(const unsigned char* pixels, int x, int y, int width, int height,
                              int lineStride) {
    fl_draw_image_mono(pixels, x, y, width, height, 1, lineStride);
}
