#include "PointIterator.h"

#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "Projection.h"
#include "Random.h"
#include "Skeleton.h"

// The loops copy the point into locals: the image buffers could alias the members, which would
// force a reload from memory on every step.

void PointIterator::iterate(Skeleton& skel, Projection& projection, Image& target, int count) {
    if (auto* density = dynamic_cast<ImageDensity*>(&target))
        iterateInto(skel, projection, *density, count);
    else if (auto* pseudo = dynamic_cast<ImagePseudoDensity*>(&target))
        iterateInto(skel, projection, *pseudo, count);
    else
        iterateInto(skel, projection, target, count);
}

void PointIterator::warmUp(Skeleton& skel, int count) {
    skel.warmUp(pointX, pointY, pointColor, count);
}

Framing PointIterator::frame(Skeleton& skel, int points) {
    return skel.frame(points, pointX, pointY, pointColor);
}

void PointIterator::randomStart() {
    pointX = static_cast<float>(Random::signedUnit());
    pointY = static_cast<float>(Random::signedUnit());
}

template <class Target>
void PointIterator::iterateInto(Skeleton& skel, Projection& p, Target& t, int count) {
    withSystemType(systemType, [&](auto type) {
        constexpr SystemType T = decltype(type)::value;
        if constexpr (T == SystemType::juliaLinear)
            plotJulia(skel, p, t, count);
        else if constexpr (T == SystemType::linear)
            plot<T>(skel, p, t, count);
        else
            plotWithRestarts<T>(skel, p, t, count);
    });
}

template <SystemType T, class Target>
void PointIterator::plot(Skeleton& skel, Projection& p, Target& t, int count) {
    float x = pointX, y = pointY, color = pointColor;
    for (int i = 0; i < count; ++i) {
        skel.stepAs<T>(x, y, color);
        p.project(x, y);
        t.addPoint(p.pixelX, p.pixelY);
        t.addColor(p.pixelX, p.pixelY, color);
    }
    pointX = x;
    pointY = y;
    pointColor = color;
}

// Sinusoidal and formula orbits tend to escape or settle on a cycle: every call, and every
// thousand points within it, starts again from a random point after a short unplotted warm-up.
template <SystemType T, class Target>
void PointIterator::plotWithRestarts(Skeleton& skel, Projection& p, Target& t, int count) {
    randomStart();
    warmUp(skel, restartWarmUp);
    for (int done = 0; done < count;) {
        int run = count - done < restartInterval ? count - done : restartInterval;
        plot<T>(skel, p, t, run);
        done += run;
        if (run == restartInterval) {
            randomStart();
            warmUp(skel, restartWarmUp);
        }
    }
}

// The density of the pixel just reached steers the point stack, which may replace the current
// point by a stored one; the pixel itself is plotted either way.
template <class Target>
void PointIterator::plotJulia(Skeleton& skel, Projection& p, Target& t, int count) {
    constexpr SystemType T = SystemType::juliaLinear;
    float x = pointX, y = pointY, color = pointColor;
    for (int i = 0; i < count; ++i) {
        skel.stepAs<T>(x, y, color);
        p.project(x, y);
        int px = p.pixelX, py = p.pixelY;
        p.juliaPoints.step(x, y, t.density(px, py));
        t.addPoint(px, py);
        t.addColor(px, py, color);
    }
    pointX = x;
    pointY = y;
    pointColor = color;
}
