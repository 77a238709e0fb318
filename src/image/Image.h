#pragma once

#include "ColorLookup.h"
#include "ColorStop.h"
#include "ImageGray.h"

#include <string>

// The displayable image: a grey image with a running colour per pixel, the placement of the
// image in the window area it is drawn into, and the virtual operations through which the
// engine feeds iterated points. Copies of rendered frames are plain Images.
class Image : public ImageGray {
public:
    float* colors = nullptr; // 3 * size floats in 0..1, colour images that keep a running colour
    int viewOffset = 0;      // x0 + y0 * width, x0, y0 <= 0: pixel (-x0, -y0) at the view's corner
    int viewWidth = 0;
    int viewHeight = 0;
    bool scrolled = false; // smaller view in both directions: only a movable part is drawn

    // -1, -1 for the view size means the image size; -1 for the offset centres a scrolled view.
    Image(int width, int height, bool color, int viewWidth = -1, int viewHeight = -1,
          int viewOffset = -1);
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    ~Image() override;

    virtual void addPoint(int x, int y);
    virtual void addColor(int x, int y, float t);
    virtual int density(int x, int y);
    virtual void draw();
    virtual bool isEmpty();
    virtual void clear();
    virtual void mixColor(int index, float r, float g, float b);

    // Brings the grey and colour levels of the whole image up to date with what it accumulated,
    // as draw() does for the part it shows: before the image is written or copied.
    void updateLevels() { convertLevels({0, 0, width, height, 0, 0}); }

    void moveView(int dx, int dy);

    static void setColorMap(int id);
    static void readColorMap(const std::string& text);
    // To be called after colorMap was changed other than through the two functions above.
    static void colorMapChanged();

    bool contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height);
    }

    static void lookupColor(float t, float& r, float& g, float& b) {
        ColorLookup::shared().find(colorMap, t, r, g, b);
    }

    // A colour component scaled to a byte, truncated; out-of-range values are clamped.
    static unsigned char toByte(float value) {
        if (!(value > 0))
            return 0;
        return value >= 255 ? 255 : static_cast<unsigned char>(value);
    }

protected:
    // A rectangle of the image, columns x0 .. x1 - 1 and rows y0 .. y1 - 1, with the window
    // position its top-left pixel is drawn at.
    struct Part {
        int x0, y0, x1, y1;
        int left, top;
    };

    // The part of the image that falls inside its view: the only part drawn, so that a large
    // image costs no more to show than one of the window's size.
    Part visiblePart() const;
    // Turns the accumulated points of the part into display levels; plain images hold their
    // levels already.
    virtual void convertLevels(const Part&) {}

    // runningColours false: a colour image whose class keeps its colours itself (no colors).
    Image(int width, int height, bool color, int viewWidth, int viewHeight, int viewOffset,
          bool runningColours);
    void clearImage();
    // Frees every buffer before the process ends on an allocation failure.
    void releaseBuffers();

private:
    void allocateColors(const char* where);
    void placeView(int viewWidth, int viewHeight, int viewOffset);
};
