/*
 * Picks up the installed sink once, at construction, so begin, set and end reach the same sink
 * even if another is installed meanwhile.
 */
#include "ProgressWindow.h"

#include "ProgressSink.h"

ProgressWindow::ProgressWindow(const std::string& title, int maximum)
    : sink_(ProgressSink::current()) {
    if (sink_)
        sink_->begin(title, maximum);
}

ProgressWindow::~ProgressWindow() {
    if (sink_)
        sink_->end();
}

void ProgressWindow::set(int value) {
    if (sink_)
        sink_->set(value);
}
