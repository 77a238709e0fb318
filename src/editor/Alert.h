#pragma once

#include <string>

// The alerts of the commands and dialogs: a printf-style text (already translated) shown with
// the toolkit's alert box. With TORVA_TRACE set, the text is also traced on standard error so
// that the end-to-end tests can tell which alert appeared.
class Alert {
public:
    [[gnu::format(printf, 1, 2)]] static void show(const char* format, ...);

private:
    static void trace(const std::string& text);
};
