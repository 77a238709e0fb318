/*
 * Plots points of the chaos game by choosing a sink once per call from the image's dynamic type
 * and handing it to iterateWith, so the per-point code is instantiated for that sink. Density
 * images get a DensitySink, pseudo-density images a PseudoSink, and other images a sink built on
 * their virtual methods. The point and its colour stay in the object between calls, so a linear or
 * Julia plot continues from where the previous call ended.
 */
#include "PointIterator.h"

#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "DensitySink.h"
#include "PixelGrid.h"
#include "PointIteratorLoop.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

#include <algorithm>

namespace {

// Pseudo-density: the level step with the snapshot's table and background, then the running
// colour weighted by the level distance.
struct PseudoSink {
    ImagePseudoDensity& image;
    const IterationSettings& settings;
    PixelGrid grid;

    PseudoSink(ImagePseudoDensity& image, const IterationSettings& settings)
        : image(image), settings(settings), grid(image.width, image.height) {}

    void point(float fx, float fy, float color, RandomStream& random) {
        // The test has to come before grid.index, whose conversion to int is undefined for
        // positions beyond the int range.
        if (!grid.inside(fx, fy))
            return;
        const int i = static_cast<int>(grid.index(fx, fy));
        image.addHit(i, settings.pseudo, settings.blackBackground, random);
        if (!image.color)
            return;
        constexpr float byte = 1.0f / 255;
        const ColorTable::Entry& e = settings.colours.at(color);
        // The scaling maps 0..255 to 0..1, so 51 becomes 0.2; the qualified name rules out a
        // virtual call per point.
        image.ImagePseudoDensity::mixColor(i, e.red * byte, e.green * byte, e.blue * byte);
    }
    int density(float fx, float fy) const {
        if (!grid.inside(fx, fy))
            return 0;
        // The distance from the background stands in for a hit count: level 30 over background 0
        // gives 30, a pixel at the background gives 0.
        return std::abs(image.gray[grid.index(fx, fy)] - settings.background());
    }
};

// Any other image, through its virtual operations: every point, in range or not.
struct VirtualSink {
    Image& image;

    void point(float fx, float fy, float color, RandomStream&) {
        const int x = Projection::toPixel(fx), y = Projection::toPixel(fy);
        image.addPoint(x, y);
        image.addColor(x, y, color);
    }
    int density(float fx, float fy) const {
        return image.density(Projection::toPixel(fx), Projection::toPixel(fy));
    }
};

} // namespace

void PointIterator::iterate(const Skeleton& skel, Projection& projection, Image& target,
                            int count, const IterationSettings& settings, RandomStream& random) {
    if (auto* density = dynamic_cast<ImageDensity*>(&target)) {
        auto plot = [&](auto& sink) {
            iterateWith(skel, projection, sink, count, settings, random);
            sink.drain();
            // Read only after drain(): when the sink counts in bytes, runDirect leaves
            // sink.maxHits as it was.
            density->maxHits = static_cast<int>(sink.maxHits);
        };
        if (density->color) {
            DensitySink<true> sink(*density, settings.colours);
            plot(sink);
        } else {
            DensitySink<false> sink(*density, settings.colours);
            plot(sink);
        }
    } else if (auto* pseudo = dynamic_cast<ImagePseudoDensity*>(&target)) {
        PseudoSink sink(*pseudo, settings);
        iterateWith(skel, projection, sink, count, settings, random);
    } else {
        VirtualSink sink{target};
        iterateWith(skel, projection, sink, count, settings, random);
    }
}

void PointIterator::iterate(const Skeleton& skel, Projection& projection, Image& target,
                            int count, const IterationSettings& settings) {
    iterate(skel, projection, target, count, settings, Random::stream());
}

void PointIterator::warmUp(const Skeleton& skel, int count, const MapSystem& system,
                           RandomStream& random) {
    skel.warmUp(pointX, pointY, pointColor, count, system, random);
}

void PointIterator::warmUp(const Skeleton& skel, int count) {
    skel.warmUp(pointX, pointY, pointColor, count);
}

Framing PointIterator::frame(const Skeleton& skel, int points, const MapSystem& system,
                             RandomStream& random) {
    return skel.frame(points, pointX, pointY, pointColor, system, random);
}

Framing PointIterator::frame(const Skeleton& skel, int points) {
    return skel.frame(points, pointX, pointY, pointColor);
}

// Two separate statements fix the order of the draws, so the same stream state gives the same
// start. pointColor is kept. For types other than linear and juliaLinear, iterateWith draws its
// own start instead.
void PointIterator::randomStart(RandomStream& random) {
    pointX = static_cast<float>(random.signedUnit());
    pointY = static_cast<float>(random.signedUnit());
}
