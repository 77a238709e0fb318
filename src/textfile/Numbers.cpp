/*
 * Converts between numbers and text with to_chars and from_chars, which ignore the locale. Both
 * readers first pass over blanks and one sign with skipBlanksAndSign, read the unsigned rest and
 * apply the sign at the end. Text behind the number is ignored. Since from_chars reports overflow
 * and underflow with the same error, leadingDouble asks decimalOrder which of the two it was.
 */
#include "Numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The argument lower must be a lower-case letter; its capital is found by the fixed distance
// between the two ASCII ranges.
bool isLetter(char c, char lower) {
    return c == lower || c == lower - 'a' + 'A';
}

// Skips the leading whitespace and the sign; returns the position of the first character after.
std::size_t skipBlanksAndSign(std::string_view s, bool& negative) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    return i;
}

// Decimal exponent of the leading digit of a decimal number text (without sign), so that the
// number's magnitude is at least 1 exactly when the result is not negative.
long long decimalOrder(std::string_view number) {
    // Starting at -1 makes a text without a nonzero digit count as below 1.
    long long order = -1;
    long long zerosAfterPoint = 0;
    bool afterPoint = false;
    bool nonzeroSeen = false;
    std::size_t i = 0;
    for (; i < number.size() && (isDigit(number[i]) || (number[i] == '.' && !afterPoint)); ++i) {
        char c = number[i];
        if (c == '.') {
            afterPoint = true;
        } else if (!nonzeroSeen && c == '0') {
            zerosAfterPoint += afterPoint ? 1 : 0;
        } else if (!nonzeroSeen) {
            nonzeroSeen = true;
            // In 0.05 one zero follows the point before the 5, which gives -2, as in 5e-2. In 123
            // the first digit gives 0 and the two after it raise the order to 2.
            order = afterPoint ? -zerosAfterPoint - 1 : 0;
        } else if (!afterPoint) {
            ++order;
        }
    }
    if (i < number.size() && isLetter(number[i], 'e')) {
        std::size_t j = i + 1;
        bool negative = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '-' || number[j] == '+'))
            ++j;
        long long exponent = 0;
        // The cap keeps a very long exponent from overflowing while it still outweighs the digits
        // of any realistic number.
        for (; j < number.size() && isDigit(number[j]); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), 1LL << 40);
        order += negative ? -exponent : exponent;
    }
    return order;
}

} // namespace

namespace numbers {

std::string fixed(double v) {
    // Large enough for the 309 integer digits of the largest double, the point and six decimals.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

double leadingDouble(std::string_view s) {
    bool negative = false;
    std::size_t start = skipBlanksAndSign(s, negative);
    // from_chars would accept a minus sign itself, so "+-5" would read as -5; a second sign means
    // that there is no number.
    if (start >= s.size() || s[start] == '-' || s[start] == '+')
        return 0.0;
    std::string_view rest = s.substr(start);
    double value = 0.0;
    auto result =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    // On this error from_chars leaves value untouched. Such a number is either huge or tiny, so
    // comparing it with 1 is enough: 1e400 has order 400 and becomes infinity, 1e-400 becomes 0.
    if (result.ec == std::errc::result_out_of_range)
        value = decimalOrder(rest) >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

int leadingInt(std::string_view s) {
    bool negative = false;
    std::size_t i = skipBlanksAndSign(s, negative);
    long long magnitude = 0;
    // The negative limit is one larger, so that INT_MIN itself can be reached. Capping after each
    // digit keeps the product far inside long long, however many digits follow.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < s.size() && isDigit(s[i]); ++i)
        magnitude = std::min(magnitude * 10 + (s[i] - '0'), limit);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace numbers
