#pragma once

#include <string>

// The checks of the numbers typed into the parameters dialog. Texts are read as atoi does:
// leading digits with an optional sign, 0 when there are none.
class ValidatedInput {
public:
    static constexpr int maximumSide = 15000;

    // An image side: 1..maximumSide.
    static bool side(const std::string& text, int& value);
    // A point count: at least 1.
    static bool positive(const std::string& text, int& value);
    // A number of frames per animation cycle, truncated: at least 2 (larger values saturate).
    static bool frameCount(double number, int& frames);
};
