#pragma once

#include "ProgressSink.h"

#include <FL/Fl.H>

#include <string>

class Fl_Progress;
class Fl_Window;

// The progress of a file being written, in a small window with a progress bar; the keys and
// clicks of the user are dropped meanwhile.
class FltkProgressSink final : public ProgressSink {
public:
    ~FltkProgressSink() override;

    void begin(const std::string& title, int maximum) override;
    void set(int value) override;
    void end() override;

private:
    std::string title_;
    Fl_Window* window_ = nullptr;
    Fl_Progress* bar_ = nullptr;
    // The toolkit's event dispatch while no file is written.
    Fl_Event_Dispatch dispatchBefore_ = nullptr;
};
