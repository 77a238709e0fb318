/*
 * Converts coefficients to and from text with the charconv functions, which ignore the locale, so
 * the decimal separator is a point in any language.
 */
#include "CoefficientText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace CoefficientText {

std::string of(float value) {
    char buffer[32];
    auto [end, code] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return code == std::errc() ? std::string(buffer, end) : std::string();
}

bool read(const std::string& text, float& value) {
    std::string_view s = text;
    const std::string_view blanks = " \t";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return false;
    s = s.substr(first, s.find_last_not_of(blanks) - first + 1);
    // from_chars takes no leading plus sign. A lone "+" leaves an empty text, which it refuses.
    if (s.front() == '+')
        s.remove_prefix(1);
    float number;
    auto [end, code] = std::from_chars(s.data(), s.data() + s.size(), number);
    // The end check refuses "1.5x", isfinite the "inf" and "nan" that from_chars accepts.
    if (code != std::errc() || end != s.data() + s.size() || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

} // namespace CoefficientText
