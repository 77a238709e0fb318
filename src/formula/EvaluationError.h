#pragma once

#include <exception>

// A formula evaluation that has no value (a division by zero). It carries no message: the
// applying code only keeps the point where it was.
class EvaluationError : public std::exception {
public:
    const char* what() const noexcept override { return ""; }
};
