/*
 * Writes time-stamped lines to standard error; the environment switch is read once, on first use,
 * and kept for the whole run.
 */
#include "Trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

bool Trace::enabled() {
    static const bool on = std::getenv("TORVA_TRACE") != nullptr;
    return on;
}

void Trace::event(const char* what) {
    if (!enabled())
        return;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    double ms = std::chrono::duration<double, std::milli>(now).count();
    std::fprintf(stderr, "torva-trace %s %.3f\n", what, ms);
}
