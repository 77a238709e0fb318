#pragma once

#include <string>

// The text of a coefficient in the Edit Coefficients window.
namespace CoefficientText {

// The shortest text that reads back as the same float.
std::string of(float value);
// A typed coefficient: one finite decimal number within the float range, blanks around it
// allowed; false for anything else, value unchanged.
bool read(const std::string& text, float& value);

} // namespace CoefficientText
