#pragma once

#include <string>
#include <string_view>

// Number texts of the program's files. They never depend on the user's locale: a point is the
// decimal separator whatever LC_NUMERIC says.
namespace numbers {

// The text printf("%f", v) gives in the POSIX locale: fixed notation, six decimals.
std::string fixed(double v);

// The value atof gives in the POSIX locale: leading whitespace, an optional sign, then a decimal
// number with fraction and exponent, or "inf", "infinity", "nan"; 0 when there is none.
double leadingDouble(std::string_view s);

// The value atoi gives: leading whitespace, an optional sign, decimal digits; 0 when there are
// none. Values beyond the range of int saturate.
int leadingInt(std::string_view s);

} // namespace numbers
