#include "ZoomBudget.h"

#include "Skeleton.h"

#include <cmath>

ZoomBudget::ZoomBudget(const Skeleton& skeleton) {
    double sum = 0;
    for (int i = 1; i <= skeleton.nb; ++i)
        sum += skeleton.functions[i].area();
    const double selected = skeleton.functions[skeleton.selectedFunction].area();
    selectedInverse = 1 / selected;
    restInverse = 1 / (sum - selected);
}

// Written with the quotients as they stand: a single map (no rest, b infinite) keeps the plain
// budget, a degenerate frame (area 0) gets the largest one.
long long ZoomBudget::points(float frameArea, long long pointsPerFrame) const {
    const double a = selectedInverse, z = startInverse;
    const double factor = a * ((1 / static_cast<double>(frameArea) - z) / (a - z)) / restInverse;
    const double n = (factor + 1) * static_cast<double>(pointsPerFrame);
    const double limit = static_cast<double>(maxFactor) * static_cast<double>(pointsPerFrame);
    if (!(n <= limit))
        return static_cast<long long>(limit);
    return n > 0 ? static_cast<long long>(std::floor(n)) : 0;
}
