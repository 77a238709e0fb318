#include "Skeleton.h"

void Skeleton::warmUp(float& x, float& y, float& color, int count) {
    withSystemType(systemType, [&](auto type) {
        for (int i = 0; i < count; ++i)
            stepAs<decltype(type)::value>(x, y, color);
    });
}

template <SystemType T> Framing Skeleton::frameAs(int points, float& x, float& y, float& color) {
    constexpr bool restarts = T == SystemType::sinusoidal || T == SystemType::formula;
    Framing framing;
    x = 0;
    y = 0;
    warmUp(x, y, color, points / 25);
    // A wide counter: points may be the largest int, and the loop runs points + 1 times.
    for (long long i = 0; i <= points; ++i) {
        stepAs<T>(x, y, color);
        framing.update(x, y);
        if (restarts && i % 1000 == 0) {
            if (framing.hasInfinity())
                framing = Framing();
            x = static_cast<float>(Random::signedUnit());
            y = static_cast<float>(Random::signedUnit());
            warmUp(x, y, color, 30);
        }
    }
    framing.build();
    return framing;
}

Framing Skeleton::frame(int points, float& x, float& y, float& color) {
    return withSystemType(
        systemType, [&](auto type) { return frameAs<decltype(type)::value>(points, x, y, color); });
}
