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
// below u exactly when floor(s * 2^31) < R, so no point converts R to a floating value. Each
// map's coefficients and colour sub-interval sit together in one record of 32 bytes, for the
// linear maps the loop applies from here.
class MapChoice {
public:
    // The depth of the halving left to the table (see choose).
    static constexpr int anyDepth = -1;

    explicit MapChoice(const Skeleton& skeleton) : count(skeleton.nb) {
        float sum = 0;
        for (int i = 1; i <= count; ++i) {
            const float p = skeleton.probabilities[i];
            const Function& f = skeleton.functions[i];
            maps_[i] = {f.x1, f.y1, f.x2, f.y2, f.xc, f.yc, sum, p};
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
    // into its sub-interval (left alone when Colour is false: a grey picture does not read it).
    // Depth is depth() when the caller knows it at compile time, anyDepth otherwise.
    template <int Depth = anyDepth, bool Colour = true>
    [[gnu::always_inline]] int choose(std::uint32_t r, float& color) const {
        if constexpr (Depth == anyDepth) {
            switch (steps) {
            case 0: return choose<0, Colour>(r, color);
            case 1: return choose<1, Colour>(r, color);
            case 2: return choose<2, Colour>(r, color);
            case 3: return choose<3, Colour>(r, color);
            case 4: return choose<4, Colour>(r, color);
            case 5: return choose<5, Colour>(r, color);
            default: return choose<6, Colour>(r, color);
            }
        } else {
            // The bounds below u among the first count - 1 (those after are never below),
            // found by halving, unrolled for the depth.
            const std::int64_t value = r;
            int below = 0;
            for (int half = (1 << Depth) >> 1; half > 0; half >>= 1)
                below += bound[below + half - 1] < value ? half : 0;
            const int i = below + 1;
            if constexpr (Colour)
                color = std::min(maps_[i].lower + maps_[i].probability * color, 1.0f);
            return i;
        }
    }

    // Map i applied as a linear map, with Function::applyAs's arithmetic.
    [[gnu::always_inline]] void applyLinear(int i, float& x, float& y) const {
        const Map& m = maps_[i];
        const float nx = x * m.x1 + y * m.x2 + m.xc;
        y = x * m.y1 + y * m.y2 + m.yc;
        x = nx;
    }

    int maps() const { return count; }
    int depth() const { return steps; }

private:
    struct alignas(32) Map {
        float x1, y1, x2, y2, xc, yc;
        float lower, probability; // the colour sub-interval
    };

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
    Map maps_[NBM];
};
