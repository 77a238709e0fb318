#pragma once

#include <stdexcept>

// A formula text that cannot be parsed; what() is the message shown to the user.
class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
