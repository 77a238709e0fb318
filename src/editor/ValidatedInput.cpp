/*
 * Turns typed numbers into settings; a refused one leaves the caller's variable untouched, so the
 * former setting survives.
 */
#include "ValidatedInput.h"

#include "ImageSize.h"
#include "Numbers.h"
#include "Parameters.h"

#include <cmath>

bool ValidatedInput::side(const std::string& text, int& value) {
    int read = numbers::leadingInt(text);
    if (read <= 0 || read > maxImageSide)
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

bool ValidatedInput::framingPoints(const std::string& text, int& value) {
    int read = numbers::leadingInt(text);
    if (read <= 0 || read > Parameters::maxPointsForFraming)
        return false;
    value = read;
    return true;
}

ValidatedInput::Frames ValidatedInput::frameCount(double number, int& frames) {
    // NaN fails both range comparisons, so without its own test it would reach the cast.
    if (std::isnan(number) || number < 2)
        return Frames::ignored;
    // Compared before truncation: if the maximum were 100, 100.9 would be accepted as 100 and 101
    // refused.
    if (number >= Parameters::maxFramesPerCycle + 1)
        return Frames::outOfRange;
    frames = static_cast<int>(number);
    return Frames::accepted;
}
