#pragma once

#include "Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// The choice of a map by its probability without an unpredictable branch: the running sums that
// Skeleton::chooseMap compares the random value with, held in a table and searched by halving
// with conditional moves only. It chooses exactly the map chooseMap chooses (ties to the lower
// index, the last map beyond the sum of all) and moves the colour coordinate the same way. The
// sums are held as integer thresholds on the random value R itself (u = R / 2^31): a sum s is
// below u exactly when floor(s * 2^31) < R, so no point converts R to a floating value.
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
            bound[i - 1] = threshold(sum);
        }
        for (int k = count - 1; k < NBM; ++k)
            bound[k] = never; // above every R: the searches stop at the last map
        steps = 0;
        while ((1 << steps) < count)
            ++steps; // at most 6: NBM - 1 maps
        static_assert(NBM - 1 <= 64, "the halving is unrolled for 64 maps");
    }

    // The map for u = r / 2^31 (r as RandomStream::next gives it), the colour coordinate moved
    // into its sub-interval.
    int choose(std::uint32_t r, float& color) const {
        const std::int64_t value = r;
        // The bounds below u among the first count - 1 (those after are never below), found by
        // halving; the switch enters the unrolled halving at the table's depth.
        int below = 0;
        switch (steps) {
        case 6: below += bound[below + 31] < value ? 32 : 0; [[fallthrough]];
        case 5: below += bound[below + 15] < value ? 16 : 0; [[fallthrough]];
        case 4: below += bound[below + 7] < value ? 8 : 0; [[fallthrough]];
        case 3: below += bound[below + 3] < value ? 4 : 0; [[fallthrough]];
        case 2: below += bound[below + 1] < value ? 2 : 0; [[fallthrough]];
        case 1: below += bound[below] < value ? 1 : 0; [[fallthrough]];
        default: break;
        }
        const int i = below + 1;
        color = std::min(lower[i] + probability[i] * color, 1.0f);
        return i;
    }

    int maps() const { return count; }

private:
    static constexpr std::int64_t never = std::int64_t(1) << 40;
    // floor(sum * 2^31), exact: the product of a float and a power of two is exact in a double.
    static std::int64_t threshold(float sum) {
        const double scaled = std::floor(static_cast<double>(sum) * 2147483648.0);
        if (!(scaled < static_cast<double>(never))) // beyond every R, or not a number
            return never;
        return scaled < 0 ? -1 : static_cast<std::int64_t>(scaled);
    }

    int count;
    int steps;
    std::int64_t bound[NBM + 1];
    float lower[NBM];
    float probability[NBM];
};
