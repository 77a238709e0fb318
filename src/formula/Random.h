#pragma once

#include <cstdint>

// The program-wide pseudo-random source. It yields R uniform in [0, 2^31 - 1] and the two
// derived forms u = R / 2^31 in [0, 1) and s = 2 R / 2^31 - 1 in [-1, 1).
//
// The chaos game draws once or twice per point, so the generator is a small inline
// SplitMix64 rather than the C library's rand(). Each thread has its own stream: the
// program seeds the main thread once at start-up, tests seed explicitly, and the workers of
// the headless renderer seed theirs from the run's seed and their index.
class Random {
public:
    static void seed(std::uint64_t value) { state = value; }

    // R, uniform in [0, 2^31 - 1].
    static std::uint32_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<std::uint32_t>(z >> 33);
    }

    // u, uniform in [0, 1).
    static double unit() { return next() * kInverse31; }

    // s, uniform in [-1, 1).
    static double signedUnit() { return 2.0 * next() * kInverse31 - 1.0; }

    static constexpr std::uint32_t kMax = 0x7FFFFFFFu;
    static constexpr double kInverse31 = 1.0 / 2147483648.0;

private:
    static inline thread_local std::uint64_t state = 0x853C49E6748FEA9BULL;
};
