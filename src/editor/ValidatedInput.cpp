#include "ValidatedInput.h"

#include "Numbers.h"

#include <climits>
#include <cmath>

bool ValidatedInput::side(const std::string& text, int& value) {
    int read = numbers::leadingInt(text);
    if (read <= 0 || read > maximumSide)
        return false;
    value = read;
    return true;
}

bool ValidatedInput::positive(const std::string& text, int& value) {
    int read = numbers::leadingInt(text);
    if (read <= 0)
        return false;
    value = read;
    return true;
}

bool ValidatedInput::frameCount(double number, int& frames) {
    if (std::isnan(number) || number < 2)
        return false;
    frames = number >= INT_MAX ? INT_MAX : static_cast<int>(number);
    return true;
}
