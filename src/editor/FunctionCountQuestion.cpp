/*
 * Checks a typed map count against 1..maximum; remembered takes the number first, count just an
 * accepted one.
 */
#include "FunctionCountQuestion.h"

#include "Numbers.h"

std::string FunctionCountQuestion::proposal() const {
    return std::to_string(remembered);
}

bool FunctionCountQuestion::answer(const std::string& text, int& count) {
    remembered = numbers::leadingInt(text);
    if (remembered <= 0 || remembered > maximum)
        return false;
    count = remembered;
    return true;
}
