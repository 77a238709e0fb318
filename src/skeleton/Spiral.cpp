#include "Spiral.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The length of (a, b), scaled by the larger component so that the squares cannot overflow.
static float length(PlanePoint z) {
    float m = std::max(std::fabs(z.x), std::fabs(z.y));
    if (m == 0)
        return 0;
    float a = z.x / m, b = z.y / m;
    return m * std::sqrt(a * a + b * b);
}

PlanePoint spiral(PlanePoint z1, PlanePoint z2, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    float theta1 = std::atan2(z1.y, z1.x);
    float theta2 = std::atan2(z2.y, z2.x);
    float delta = theta1 - theta2;
    if (delta > pi)
        delta -= 2 * pi;
    if (delta <= -pi)
        delta += 2 * pi;
    float r = std::pow(length(z2), 1 - t) * std::pow(length(z1), t);
    float theta = theta2 + t * delta;
    return {r * std::cos(theta), r * std::sin(theta)};
}
