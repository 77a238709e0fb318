#pragma once

// Timing lines on standard error when the environment variable TORVA_TRACE is set: the
// responsiveness of the preview (frames shown, restarts, drag events) can be measured from them.
class Trace {
public:
    static bool enabled();
    // "torva-trace <what> <milliseconds since start>".
    static void event(const char* what);
};
