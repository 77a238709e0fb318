#pragma once

// Timing lines on standard error when the environment variable TORVA_TRACE is set: the
// responsiveness of the preview (frames shown, restarts, drag events) can be measured from them.
class Trace {
public:
    static bool enabled();
    // "torva-trace <what> <milliseconds>" on the monotonic clock (CLOCK_MONOTONIC), so that the
    // times compare with those of a driving script.
    static void event(const char* what);
};
