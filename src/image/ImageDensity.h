#pragma once

#include "Image.h"

// The largest count of a pixel, one less than the largest 32-bit signed value.
constexpr int hitLimit = 2147483646;

// True density: a 32-bit hit counter per pixel, turned into grey levels on a logarithmic
// scale relative to the largest count when the image is drawn. The per-point operations are
// defined here, inline, so that a loop holding an ImageDensity makes no virtual call.
class ImageDensity final : public Image {
public:
    int* hits = nullptr;
    int maxHits = 0;

    ImageDensity(int width, int height, bool color, int viewWidth = -1, int viewHeight = -1,
                 int viewOffset = -1);
    ImageDensity(const ImageDensity&) = delete;
    ImageDensity& operator=(const ImageDensity&) = delete;
    ~ImageDensity() override;

    void addPoint(int x, int y) override {
        if (!contains(x, y))
            return;
        int& count = hits[x + y * width];
        if (++count > maxHits) {
            maxHits = count;
            if (count > hitLimit) {
                --count;
                --maxHits;
            }
        }
    }

    void addColor(int x, int y, float t) override {
        if (!color || !contains(x, y))
            return;
        float r, g, b;
        lookupColor(t, r, g, b);
        ImageDensity::mixColor(x + y * width, r, g, b);
    }

    int density(int x, int y) override { return contains(x, y) ? hits[x + y * width] : 0; }

    // The mean of the colours of every point counted on the pixel.
    void mixColor(int index, float r, float g, float b) override {
        const int count = hits[index];
        if (count < 1)
            return;
        const float kept = static_cast<float>(count - 1);
        const float total = static_cast<float>(count);
        float* c = colors + 3 * index;
        c[0] = (kept * c[0] + r) / total;
        c[1] = (kept * c[1] + g) / total;
        c[2] = (kept * c[2] + b) / total;
    }

    bool isEmpty() override;
    void clear() override;

    // Adds the points of another image of the same size and colour mode, as if they had been
    // added to this one: counts summed up to hitLimit, colours the hit-weighted mean. The
    // grey levels follow at the next draw. False, changing nothing, for a different image.
    bool merge(const ImageDensity& other);

protected:
    // Counts to levels on the logarithmic scale of the largest count of the whole image.
    void convertLevels(const Part& part) override;

private:
    void buildThresholds(int* thresholds) const;
    void levelsOnBlack(const int* thresholds, int from, int to);
    void levelsOnWhite(const int* thresholds, int from, int to);
};
