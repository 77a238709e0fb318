#pragma once

#include "RecentRate.h"

#include <cstdint>
#include <cstdio>
#include <string>

// A one-line progress display on a terminal: bar, percent, points per second and time left,
// both from the rate of the last few seconds.
class ProgressBar {
public:
    ProgressBar(std::int64_t total, bool enabled, std::FILE* stream = stderr);
    void show(std::int64_t done, double seconds);
    void finish(std::int64_t done, double seconds);
    bool enabled() const { return active; }
    // A text shown before the bar, such as the frame being calculated.
    void setLabel(std::string text) { label = std::move(text); }

    static std::string line(std::int64_t done, std::int64_t total, double pointsPerSecond);
    static std::string rate(double pointsPerSecond);
    static std::string duration(double seconds);

private:
    std::int64_t total;
    bool active;
    std::FILE* stream;
    std::string label;
    RecentRate recent;
};
