#pragma once

#include <cstdint>
#include <deque>

// The rate at which a count grows over the last few seconds. A slow start (the framing, the
// workers starting) then no longer weighs on every estimate after it, as it does on the mean
// since the start.
class RecentRate {
public:
    explicit RecentRate(double windowSeconds = 3.0) : window(windowSeconds) {}

    void add(double seconds, std::int64_t count);
    // Per second, over the samples of the window; 0 before two samples with progress.
    double perSecond() const;

private:
    struct Sample {
        double seconds;
        std::int64_t count;
    };
    double window;
    std::deque<Sample> samples;
    bool started = false;
    bool moving = false;
    std::int64_t firstCount = 0;
};
