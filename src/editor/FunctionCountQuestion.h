#pragma once

#include "Skeleton.h"

#include <string>

// The question of Skeleton > New: how many maps the fresh skeleton gets. The answer typed last
// is proposed again the next time, also when it was refused.
class FunctionCountQuestion {
public:
    static constexpr int maximum = NBM - 1;

    int remembered = 2;

    std::string proposal() const;
    // Reads the answer as atoi does and remembers it; true, with count set, when it is 1..maximum.
    bool answer(const std::string& text, int& count);
};
