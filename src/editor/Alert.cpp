/*
 * Formats a message, traces it on one line if tracing is on, and then shows it. The trace comes
 * first, so it is written before the box waits for the user.
 */
#include "Alert.h"

#include "Trace.h"

#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
std::string formatted(const char* format, va_list arguments) {
    // Measuring uses up an argument list, so it works on a copy and leaves the original for the
    // real formatting.
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return format;
    // One extra byte for the terminating zero.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}
} // namespace

void Alert::show(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string message = formatted(format, arguments);
    va_end(arguments);
    trace(message);
    // Passed as an argument, so a percent sign in the message is not read as a format.
    fl_alert("%s", message.c_str());
}

// One trace line: the line feeds of the message written as "\n".
void Alert::trace(const std::string& text) {
    if (!Trace::enabled())
        return;
    std::string line = "alert ";
    for (char c : text)
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    Trace::event(line.c_str());
}
