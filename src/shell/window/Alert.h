#pragma once

#include <string>

// Every box the commands and dialogs show the user: alerts, information and questions, each
// from a printf-style text (already translated) and shown with the toolkit's message boxes. With
// TORVA_TRACE set, the text is also traced on standard error ("alert", "message", "question" or
// "input" and the text) so that the end-to-end tests can tell which box appeared.
class Alert {
public:
    [[gnu::format(printf, 1, 2)]] static void show(const char* format, ...);
    [[gnu::format(printf, 1, 2)]] static void message(const char* format, ...);
    // A question with the buttons No and Yes; true for Yes (Escape answers No).
    [[gnu::format(printf, 1, 2)]] static bool ask(const char* format, ...);
    // The text typed in answer, the proposal preset; nullptr when the box was cancelled. The
    // answer stays valid until the next question.
    [[gnu::format(printf, 1, 3)]] static const char* input(const char* format, const char* proposal,
                                                           ...);

private:
    static void trace(const char* kind, const std::string& text);
};
