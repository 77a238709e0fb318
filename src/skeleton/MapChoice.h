#pragma once

#include "Skeleton.h"

#include <algorithm>

// The choice of a map by its probability without an unpredictable branch: the running sums that
// Skeleton::chooseMap compares the random value with, held in a table and searched by halving
// with conditional moves only. It chooses exactly the map chooseMap chooses (ties to the lower
// index, the last map beyond the sum of all) and moves the colour coordinate the same way.
class MapChoice {
public:
    explicit MapChoice(const Skeleton& skeleton) : count(skeleton.nb) {
        float sum = 0;
        for (int i = 1; i <= count; ++i) {
            const float p = skeleton.probabilities[i];
            lower[i] = sum;
            probability[i] = p;
            // chooseMap compares with sum + p rounded to a float, which is also the next sum.
            sum += p;
            bound[i - 1] = sum;
        }
        for (int k = count - 1; k < NBM; ++k)
            bound[k] = 2; // above every u: the searches stop at the last map
        steps = 0;
        while ((1 << steps) < count)
            ++steps;
    }

    // The map for u in [0, 1), the colour coordinate moved into its sub-interval.
    int choose(double u, float& color) const {
        int below = 0; // the bounds below u, among the first count - 1
        for (int half = (1 << steps) >> 1; half > 0; half >>= 1)
            below += bound[below + half - 1] < u ? half : 0;
        const int i = std::min(below, count - 1) + 1;
        color = std::min(lower[i] + probability[i] * color, 1.0f);
        return i;
    }

    int maps() const { return count; }

private:
    int count;
    int steps;
    double bound[NBM + 1];
    float lower[NBM];
    float probability[NBM];
};
