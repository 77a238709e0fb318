/*
 * Keeps one process-wide sink pointer, not owned, null until install is called.
 */
#include "ProgressSink.h"

namespace {
ProgressSink* installedSink = nullptr;
}

void ProgressSink::install(ProgressSink* sink) {
    installedSink = sink;
}

ProgressSink* ProgressSink::current() {
    return installedSink;
}
