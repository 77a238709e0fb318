/*
 * Measures event times on a monotonic clock from the program's static initialisation.
 */
#include "Trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
const auto start = std::chrono::steady_clock::now();
}

bool Trace::enabled() {
    // The environment is read once, at the first call; later changes have no effect.
    static const bool on = std::getenv("TORVA_TRACE") != nullptr;
    return on;
}

void Trace::event(const char* what) {
    if (!enabled())
        return;
    auto elapsed = std::chrono::steady_clock::now() - start;
    double ms = std::chrono::duration<double, std::milli>(elapsed).count();
    std::fprintf(stderr, "torva-trace %s %.3f\n", what, ms);
}
