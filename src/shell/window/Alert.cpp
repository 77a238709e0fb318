/*
 * Each public method formats its arguments into one string, traces that string, and then opens the
 * matching FLTK box. The trace comes before the box because the box blocks until the user answers.
 */
#include "Alert.h"

#include "Trace.h"

#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {
// Measures the text in a first pass, then writes it into a buffer of that length plus one for the
// closing zero. The first pass works on a copy because vsnprintf uses up the argument list. If
// formatting fails, the raw format is returned.
std::string formatted(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
        return format;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}
} // namespace

void Alert::show(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatted(format, arguments);
    va_end(arguments);
    trace("alert", text);
    // The finished text goes through "%s" so that a percent sign in it, as in a file name, is not
    // read as a directive.
    fl_alert("%s", text.c_str());
}

void Alert::message(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatted(format, arguments);
    va_end(arguments);
    trace("message", text);
    fl_message("%s", text.c_str());
}

bool Alert::ask(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatted(format, arguments);
    va_end(arguments);
    trace("question", text);
    // fl_choice numbers its buttons from 0, so No gives 0 and Yes gives 1.
    return fl_choice("%s", fl_no, fl_yes, nullptr, text.c_str()) == 1;
}

const char* Alert::input(const char* format, const char* proposal, ...) {
    va_list arguments;
    va_start(arguments, proposal);
    std::string text = formatted(format, arguments);
    va_end(arguments);
    trace("input", text);
    return fl_input("%s", proposal, text.c_str());
}

// One trace line: the kind of box, then its text with the line feeds written as "\n".
void Alert::trace(const char* kind, const std::string& text) {
    if (!Trace::enabled())
        return;
    std::string line = kind;
    line += ' ';
    for (char c : text)
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    Trace::event(line.c_str());
}
