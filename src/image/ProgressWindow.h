#pragma once

#include <string>

class ProgressSink;

// The progress shown while a file is written, from construction to destruction, through the
// installed ProgressSink (silent when there is none).
class ProgressWindow {
public:
    ProgressWindow(const std::string& title, int maximum);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void set(int value);

private:
    ProgressSink* sink_;
};
