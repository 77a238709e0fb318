#pragma once

#include <string>

// Ctrl+C and SIGTERM for a long render. The first signal only raises a flag that the
// workers poll between batches, so the main thread can clean up; a second signal removes
// the registered temporary file at once and ends the process. While the work cannot look at
// the flag (the framing) and has nothing to clean up but that file, the first signal already
// ends the process.
class Interruption {
public:
    static void install();
    static void setImmediate(bool immediate);
    static bool requested();
    static int signalNumber();
    static void setTemporaryFile(const std::string& path);
    static void clearTemporaryFile();
    static int exitStatus() { return signalNumber() ? 128 + signalNumber() : 1; }
};
