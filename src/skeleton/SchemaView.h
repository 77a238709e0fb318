#pragma once

// The placement of the schema in the window: the pixel of the skeleton origin and the pixels per
// skeleton unit, scaled by the system type so that every system's typical extent fills the same
// square on screen.
struct SchemaView {
    float originX, originY, scale;

    SchemaView(float originX, float originY, float baseScale);

    int pixelX(float x, int dx = 0) const;
    int pixelY(float y, int dy = 0) const;
    // Window pixel to skeleton coordinates, for the pointer.
    float skeletonX(int px) const { return (px - originX) / scale; }
    float skeletonY(int py) const { return (originY - py) / scale; }
};
