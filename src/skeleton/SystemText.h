#pragma once

#include <string>

// The systemType element: a keyword, or the formula pair for the formula system.
std::string systemText(int level);

// Sets systemType (and systemFormulas for the formula system) from the first systemType, nextX
// and nextY elements of text. When the formulas do not parse, nothing changes and the result is
// false.
bool readSystem(const std::string& text);
