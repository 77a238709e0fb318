#pragma once

#include <cstdint>

// A pseudo-random stream held by value: it yields R uniform in [0, 2^31 - 1] and the two
// derived forms u = R / 2^31 in [0, 1) and s = 2 R / 2^31 - 1 in [-1, 1). The chaos game draws
// once or twice per point, so the generator is a small inline SplitMix64 whose state a loop can
// keep in a local.
class RandomStream {
public:
    constexpr explicit RandomStream(std::uint64_t seed = 0x853C49E6748FEA9BULL) : state(seed) {}

    // R, uniform in [0, 2^31 - 1].
    [[gnu::always_inline]] std::uint32_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<std::uint32_t>(z >> 33);
    }

    // u, uniform in [0, 1).
    double unit() { return next() * kInverse31; }

    // s, uniform in [-1, 1).
    double signedUnit() { return 2.0 * next() * kInverse31 - 1.0; }

    std::uint64_t position() const { return state; }

    // The seed of the index-th stream of a family derived from seed (a chunk of a run): one
    // SplitMix64 step apart per index, so streams of neighbouring indices are unrelated.
    static constexpr std::uint64_t derivedSeed(std::uint64_t seed, std::int64_t index) {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(index + 1);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    static constexpr double kInverse31 = 1.0 / 2147483648.0;

private:
    std::uint64_t state;
};

// The program's own stream, one per thread: the program seeds the main thread once at start-up
// and tests seed explicitly. Loops that run per point take a copy (stream()) into a local and
// hand it back when they end.
class Random {
public:
    static void seed(std::uint64_t value) { current = RandomStream(value); }
    static RandomStream& stream() { return current; }

    static std::uint32_t next() { return current.next(); }
    static double unit() { return current.unit(); }
    static double signedUnit() { return current.signedUnit(); }

    static constexpr std::uint32_t kMax = 0x7FFFFFFFu;
    static constexpr double kInverse31 = RandomStream::kInverse31;

private:
    static inline thread_local RandomStream current{};
};
