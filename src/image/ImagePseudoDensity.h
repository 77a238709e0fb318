#pragma once

#include "Image.h"
#include "ProbaTable.h"
#include "Random.h"

#include <cstdlib>

// Pseudo-density: the grey level itself is the state. A hit raises a pixel's level with a
// probability falling exponentially with the level's distance from the first-hit level
// baseLevel; when a pixel reaches the end of the range, the whole image moves back by one
// level and the range widens. The per-point operations are defined here, inline, so that a
// loop holding an ImagePseudoDensity makes no virtual call.
class ImagePseudoDensity final : public Image {
public:
    int baseLevel = 127;

    ImagePseudoDensity(int width, int height, bool color, int viewWidth = -1, int viewHeight = -1,
                       int viewOffset = -1);
    ImagePseudoDensity(const ImagePseudoDensity&) = delete;
    ImagePseudoDensity& operator=(const ImagePseudoDensity&) = delete;

    void addPoint(int x, int y) override {
        if (contains(x, y))
            addHit(x + y * width, probaTable, blackBackground, Random::stream());
    }

    // The hit of an in-range pixel, with the settings and the random stream of the caller.
    void addHit(int index, const ProbaTable& table, bool black, RandomStream& random) {
        unsigned char& level = gray[index];
        if (black)
            stepOnBlack(level, table, random);
        else
            stepOnWhite(level, table, random);
    }

    void addColor(int x, int y, float t) override {
        if (!color || !contains(x, y))
            return;
        float r, g, b;
        lookupColor(t, r, g, b);
        ImagePseudoDensity::mixColor(x + y * width, r, g, b);
    }

    int density(int x, int y) override {
        return contains(x, y) ? std::abs(gray[x + y * width] - background) : 0;
    }

    // A running mean in which the level distance stands in for the missing count.
    void mixColor(int index, float r, float g, float b) override {
        const float weight = static_cast<float>(std::abs(gray[index] - baseLevel) + 1);
        const float kept = weight - 1;
        float* c = colors + 3 * index;
        c[0] = (r + c[0] * kept) / weight;
        c[1] = (g + c[1] * kept) / weight;
        c[2] = (b + c[2] * kept) / weight;
    }

    void clear() override;

protected:
    // Colours from the grey levels; a grey image holds its levels already.
    void convertLevels(const Part& part) override;

private:
    static bool accepted(int distance, const ProbaTable& table, RandomStream& random) {
        return distance == 0 ||
               random.next() * static_cast<double>(table.inverseProba[distance]) < 2147483648.0;
    }

    void stepOnBlack(unsigned char& level, const ProbaTable& table, RandomStream& random) {
        if (level == 0) {
            level = static_cast<unsigned char>(baseLevel);
            return;
        }
        if (!accepted((level - baseLevel) & 255, table, random))
            return;
        if (level < 255 - baseLevel)
            ++level;
        else if (baseLevel > 1)
            widenOnBlack();
    }

    void stepOnWhite(unsigned char& level, const ProbaTable& table, RandomStream& random) {
        if (level == 255) {
            level = static_cast<unsigned char>(baseLevel);
            return;
        }
        if (!accepted((baseLevel - level) & 255, table, random))
            return;
        if (level > 255 - baseLevel)
            --level;
        else if (baseLevel < 254)
            widenOnWhite();
    }

    void widenOnBlack();
    void widenOnWhite();
    void resetBaseLevel();
};
