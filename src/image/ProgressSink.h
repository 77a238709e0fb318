#pragma once

#include <string>

// Shows the progress of a file being written. The shell installs a window, the headless
// renderer may install a terminal bar; with none installed progress is silent.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // The title is the untranslated text; the sink translates it for display.
    virtual void begin(const std::string& title, int maximum) = 0;
    virtual void set(int value) = 0;
    virtual void end() = 0;

    // Installs the sink (nullptr removes it); the caller keeps ownership.
    static void install(ProgressSink* sink);
    static ProgressSink* current();
};
