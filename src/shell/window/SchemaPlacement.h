#pragma once

// Where the schema sits in a window: the square of side min(width, height) at the right end of
// a landscape (or square) window, at the bottom of a portrait one; size is the side of the
// skeleton's unit square in pixels.
struct SchemaPlacement {
    int centerX;
    int centerY;
    float size;

    static SchemaPlacement of(int width, int height, float closeEdge);
};
