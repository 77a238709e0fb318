#include "RecentRate.h"

// Samples before the count first moves (the framing, the workers starting) say nothing about
// the pace: the window starts at the first sample that shows progress. The oldest sample kept
// is then the last one at least a window old, so that the rate spans the whole window.
void RecentRate::add(double seconds, std::int64_t count) {
    if (samples.empty() && !moving) {
        moving = started && count != firstCount;
        firstCount = started ? firstCount : count;
        started = true;
        if (!moving)
            return;
    }
    samples.push_back({seconds, count});
    while (samples.size() > 2 && samples[1].seconds <= seconds - window)
        samples.pop_front();
}

double RecentRate::perSecond() const {
    if (samples.size() < 2)
        return 0;
    const double elapsed = samples.back().seconds - samples.front().seconds;
    if (elapsed <= 0)
        return 0;
    return static_cast<double>(samples.back().count - samples.front().count) / elapsed;
}
