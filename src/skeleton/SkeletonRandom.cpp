/*
 * Draws random maps and estimates the dimension of the result. randomize repeats whole draws until
 * the orbit of the origin stays bounded, and randomNew first picks the number of maps, then also
 * repeats linear draws by dimension. Both loops are limited, so the last draw stands when none
 * passes.
 */
#include "Skeleton.h"

#include <cmath>
#include <numbers>

namespace {

// Draws of a whole skeleton before randomize keeps an escaping one.
constexpr int maxRandomizeAttempts = 1000;
// Draws of a linear skeleton before randomNew keeps one of unusual dimension.
constexpr int maxDimensionAttempts = 1000;

struct Ranges {
    float axes, centre;
};

Ranges wholeSkeletonRanges(int nb) {
    switch (systemType) {
    case SystemType::linear:
        return {Skeleton::randomAxisRange(nb), 0.5f};
    case SystemType::sinusoidal:
        return {1.8f, std::numbers::pi_v<float> / 2};
    default:
        return {1.8f, 1};
    }
}

Ranges oneFunctionRanges(int nb) {
    // A single map of the formula system gets the narrower linear ranges instead of 1.8 and 1.
    if (systemType == SystemType::formula)
        return {Skeleton::randomAxisRange(nb), 0.5f};
    return wholeSkeletonRanges(nb);
}

} // namespace

// The more maps, the smaller they are drawn.
float Skeleton::randomAxisRange(int n) {
    if (n < 2)
        return 1;
    // 2 maps give 1, 5 maps about 0.71 and 10 maps 0.5.
    return 1 / std::pow(std::sqrt(2.0f), std::sqrt(float(n - 1)) - 1);
}

// Whether the orbit of the origin leaves |x| + |y| < 10000 within 20001 steps.
bool Skeleton::escapes() {
    float x = 0, y = 0, color = 0;
    for (int count = 0; count <= 20000; ++count) {
        step(x, y, color);
        // The negated comparison also counts a NaN position as escaped.
        if (!(std::fabs(x) + std::fabs(y) < 10000))
            return true;
    }
    return false;
}

void Skeleton::randomize() {
    Ranges r = wholeSkeletonRanges(nb);
    for (int attempt = 0; attempt < maxRandomizeAttempts; ++attempt) {
        for (int i = 1; i <= nb; ++i)
            functions[i].randomCoefficients(r.axes, r.centre);
        // escapes chooses maps by these probabilities, so they must match the new draw first.
        computeProbabilities();
        if (!escapes())
            return;
    }
}

void Skeleton::randomizeOneFunction() {
    Ranges r = oneFunctionRanges(nb);
    int i = static_cast<int>(Random::next() % static_cast<std::uint32_t>(nb)) + 1;
    functions[i].randomCoefficients(r.axes, r.centre);
    computeProbabilities();
}

void Skeleton::randomNew() {
    int r = static_cast<int>(Random::next() % 100);
    bool linear = systemType == SystemType::linear;
    // nb comes before randomize, which takes its ranges and its loop from it. A linear skeleton
    // gets 3 maps in 25 of 100 cases; another system gets 2 maps in 67 of 100.
    if (linear)
        nb = r <= 24 ? 3 : 2;
    else
        nb = r <= 66 ? 2 : 1;
    randomize();
    // Counting starts at 1 because one draw has already been made.
    for (int attempt = 1; linear && attempt < maxDimensionAttempts; ++attempt) {
        float d = dimension();
        if (d >= 0.5f && d <= 2)
            break;
        randomize();
    }
}

// Bisection for the d at which the square roots of the areas, each raised to d, sum to 1. Two maps
// of area 0.5 give 2, since 0.5 + 0.5 = 1. A sum below 1 means d is too large, and the answer
// stays between 0 and 50.
float Skeleton::dimension() const {
    float lo = 0, hi = 50, d = 1.5f;
    while (hi - lo > 0.00001f) {
        float sum = 0;
        for (int i = 1; i <= nb; ++i)
            sum += std::pow(std::sqrt(functions[i].area()), d);
        if (sum < 1) {
            hi = d;
            d = (lo + d) / 2;
        } else {
            lo = d;
            d = (d + hi) / 2;
        }
    }
    return d;
}
