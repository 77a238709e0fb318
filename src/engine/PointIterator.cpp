#include "PointIterator.h"

#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

// The loops copy the point and the random stream into locals: the image buffers could alias
// them, which would force a reload from memory on every step.

namespace {

struct Plotter {
    const IterationSettings& settings;

    static void colour(const ColorTable::Entry& e, float& r, float& g, float& b) {
        constexpr float byte = 1.0f / 255;
        r = e.red * byte;
        g = e.green * byte;
        b = e.blue * byte;
    }

    void add(ImageDensity& image, int x, int y, float t, RandomStream&) const {
        if (!image.contains(x, y))
            return;
        image.addPoint(x, y);
        if (!image.color)
            return;
        float r, g, b;
        colour(settings.colours.at(t), r, g, b);
        image.ImageDensity::mixColor(x + y * image.width, r, g, b);
    }

    void add(ImagePseudoDensity& image, int x, int y, float t, RandomStream& random) const {
        if (!image.contains(x, y))
            return;
        const int index = x + y * image.width;
        image.addHit(index, settings.pseudo, settings.blackBackground, random);
        if (!image.color)
            return;
        float r, g, b;
        colour(settings.colours.at(t), r, g, b);
        image.ImagePseudoDensity::mixColor(index, r, g, b);
    }

    void add(Image& image, int x, int y, float t, RandomStream&) const {
        image.addPoint(x, y);
        image.addColor(x, y, t);
    }
};

} // namespace

void PointIterator::iterate(const Skeleton& skel, Projection& projection, Image& target,
                            int count, const IterationSettings& settings, RandomStream& random) {
    RandomStream local = random;
    if (auto* density = dynamic_cast<ImageDensity*>(&target))
        iterateInto(skel, projection, *density, count, settings, local);
    else if (auto* pseudo = dynamic_cast<ImagePseudoDensity*>(&target))
        iterateInto(skel, projection, *pseudo, count, settings, local);
    else
        iterateInto(skel, projection, target, count, settings, local);
    random = local;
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

void PointIterator::randomStart(RandomStream& random) {
    pointX = static_cast<float>(random.signedUnit());
    pointY = static_cast<float>(random.signedUnit());
}

template <class Target>
void PointIterator::iterateInto(const Skeleton& skel, Projection& p, Target& t, int count,
                                const IterationSettings& s, RandomStream& random) {
    withSystemType(s.system.type, [&](auto type) {
        constexpr SystemType T = decltype(type)::value;
        if constexpr (T == SystemType::juliaLinear)
            plotJulia(skel, p, t, count, s, random);
        else if constexpr (T == SystemType::linear)
            plot<T>(skel, p, t, count, s, random);
        else
            plotWithRestarts<T>(skel, p, t, count, s, random);
    });
}

template <SystemType T, class Target>
void PointIterator::plot(const Skeleton& skel, Projection& p, Target& t, int count,
                         const IterationSettings& s, RandomStream& random) {
    const Plotter plotter{s};
    const FormulaMap& formulas = s.system.formulas;
    float x = pointX, y = pointY, color = pointColor;
    for (int i = 0; i < count; ++i) {
        skel.stepAs<T>(x, y, color, random, formulas);
        p.project(x, y);
        plotter.add(t, p.pixelX, p.pixelY, color, random);
    }
    pointX = x;
    pointY = y;
    pointColor = color;
}

// Sinusoidal and formula orbits tend to escape or settle on a cycle: every call, and every
// thousand points within it, starts again from a random point after a short unplotted warm-up.
template <SystemType T, class Target>
void PointIterator::plotWithRestarts(const Skeleton& skel, Projection& p, Target& t, int count,
                                     const IterationSettings& s, RandomStream& random) {
    randomStart(random);
    warmUp(skel, restartWarmUp, s.system, random);
    for (int done = 0; done < count;) {
        int run = count - done < restartInterval ? count - done : restartInterval;
        plot<T>(skel, p, t, run, s, random);
        done += run;
        if (run == restartInterval) {
            randomStart(random);
            warmUp(skel, restartWarmUp, s.system, random);
        }
    }
}

// The density of the pixel just reached steers the point stack, which may replace the current
// point by a stored one; the pixel itself is plotted either way.
template <class Target>
void PointIterator::plotJulia(const Skeleton& skel, Projection& p, Target& t, int count,
                              const IterationSettings& s, RandomStream& random) {
    constexpr SystemType T = SystemType::juliaLinear;
    const Plotter plotter{s};
    const FormulaMap& formulas = s.system.formulas;
    float x = pointX, y = pointY, color = pointColor;
    for (int i = 0; i < count; ++i) {
        skel.stepAs<T>(x, y, color, random, formulas);
        p.project(x, y);
        int px = p.pixelX, py = p.pixelY;
        p.juliaPoints.step(x, y, t.density(px, py));
        plotter.add(t, px, py, color, random);
    }
    pointX = x;
    pointY = y;
    pointColor = color;
}
