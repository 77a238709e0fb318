// The number readers and the fixed-point writer of the program's files against the C
// library in the POSIX locale, which they promise to match, and the float round trip every
// saved coefficient and setting relies on.
#include "FuzzSupport.h"

#include "Numbers.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool sameDouble(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// Where strtod reads a hexadecimal number; the files hold decimal numbers only, so such a
// text reads as its leading "0".
bool hexadecimal(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        ++s;
    if (*s == '+' || *s == '-')
        ++s;
    return s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

void compareInt(const char* s) {
    long value = std::strtol(s, nullptr, 10);
    int expected = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    fuzz::require(numbers::leadingInt(s) == expected,
                  "leadingInt reads what atoi does, saturated to int");
}

void compareDouble(const char* s) {
    double read = numbers::leadingDouble(s);
    if (hexadecimal(s)) {
        fuzz::require(read == 0, "a hexadecimal text reads as its leading 0");
        return;
    }
    fuzz::require(sameDouble(read, std::strtod(s, nullptr)), "leadingDouble reads what atof does");
}

void compareFixed(double v) {
    char expected[512];
    std::snprintf(expected, sizeof expected, "%f", v);
    fuzz::require(numbers::fixed(v) == expected, "fixed writes what printf(\"%f\") does");
}

// A float written with six decimals and read back writes the same text again.
void floatRoundTrip(float f) {
    std::string once = numbers::fixed(f);
    float back = static_cast<float>(numbers::leadingDouble(once));
    fuzz::require(numbers::fixed(back) == once, "a written float reads back to the same text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::text(data, size);
    const char* s = text.c_str(); // up to the first NUL, as the C library sees it
    compareInt(s);
    compareDouble(s);
    compareFixed(numbers::leadingDouble(s));
    if (size >= sizeof(double)) {
        double raw;
        std::memcpy(&raw, data, sizeof raw);
        compareFixed(raw);
    }
    if (size >= sizeof(float)) {
        float raw;
        std::memcpy(&raw, data, sizeof raw);
        floatRoundTrip(raw);
    }
    floatRoundTrip(static_cast<float>(numbers::leadingDouble(s)));
    return 0;
}
