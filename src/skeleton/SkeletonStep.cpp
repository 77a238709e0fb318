/*
 * Runs the chaos game on a skeleton: single steps, warm-up runs and the framing of the attractor.
 * The public methods turn the runtime system type into a template argument through withSystemType,
 * and stepAs does the work. The overloads without a MapSystem pass on the program-wide settings
 * and the thread's random stream. The point and colour belong to the caller and carry on from one
 * call to the next.
 */
#include "Skeleton.h"

void Skeleton::step(float& x, float& y, float& color) const {
    withSystemType(systemType, [&](auto type) {
        stepAs<decltype(type)::value>(x, y, color, Random::stream(), systemFormulas);
    });
}

namespace {
void warmUpWith(const Skeleton& skeleton, float& x, float& y, float& color, int count,
                SystemType system, const FormulaMap& formulas, RandomStream& random) {
    // The type is resolved once outside the loop, whereas step resolves it for each point.
    withSystemType(system, [&](auto type) {
        for (int i = 0; i < count; ++i)
            skeleton.stepAs<decltype(type)::value>(x, y, color, random, formulas);
    });
}
} // namespace

void Skeleton::warmUp(float& x, float& y, float& color, int count) const {
    warmUpWith(*this, x, y, color, count, systemType, systemFormulas, Random::stream());
}

void Skeleton::warmUp(float& x, float& y, float& color, int count, const MapSystem& system,
                      RandomStream& random) const {
    warmUpWith(*this, x, y, color, count, system.type, system.formulas, random);
}

template <SystemType T>
Framing Skeleton::frameAs(int points, float& x, float& y, float& color, const MapSystem& system,
                          RandomStream& random) const {
    // Only these two systems start again from random points during framing; the others follow one
    // orbit throughout.
    constexpr bool restarts = T == SystemType::sinusoidal || T == SystemType::formula;
    Framing framing;
    x = 0;
    y = 0;
    // These steps let the point approach the attractor before it counts: 100000 points are
    // preceded by 4000 steps.
    warmUp(x, y, color, points / 25, system, random);
    // A wide counter: points may be the largest int, and the loop runs points + 1 times.
    for (long long i = 0; i <= points; ++i) {
        stepAs<T>(x, y, color, random, system.formulas);
        framing.update(x, y);
        // This also happens at i = 0, right after the first counted point. A framing that has met
        // infinity is thrown away with all its earlier points, and the 30 steps after the random
        // restart are not counted.
        if (restarts && i % 1000 == 0) {
            if (framing.hasInfinity())
                framing = Framing();
            x = static_cast<float>(random.signedUnit());
            y = static_cast<float>(random.signedUnit());
            warmUp(x, y, color, 30, system, random);
        }
    }
    // Projection asserts a built framing, so this must follow the last update.
    framing.build();
    return framing;
}

Framing Skeleton::frame(int points, float& x, float& y, float& color) const {
    // The settings are copied once here, so the loop does not read the program-wide ones.
    return frame(points, x, y, color, MapSystem::current(), Random::stream());
}

Framing Skeleton::frame(int points, float& x, float& y, float& color, const MapSystem& system,
                        RandomStream& random) const {
    return withSystemType(system.type, [&](auto type) {
        return frameAs<decltype(type)::value>(points, x, y, color, system, random);
    });
}
