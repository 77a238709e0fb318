#pragma once

// Where Image::draw() sends its pixels. The shell installs one that draws into the current
// window; with none installed, drawing only updates the images' own buffers.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // width x height pixels of three bytes (R, G, B) at window position (x, y); the first
    // pixels of two successive rows are lineStride pixels apart.
    virtual void drawRgb(const unsigned char* pixels, int x, int y, int width, int height,
                         int lineStride) = 0;
    // The same with one grey byte per pixel.
    virtual void drawGray(const unsigned char* pixels, int x, int y, int width, int height,
                          int lineStride) = 0;

    // Installs the target (nullptr removes it); the caller keeps ownership.
    static void install(DrawTarget* target);
    static DrawTarget* current();
};
