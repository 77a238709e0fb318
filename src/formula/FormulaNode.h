#pragma once

#include <cstddef>
#include <memory>

// One node of a parsed formula: a variable, a number, rand, or an operation on the subtrees
// left (and right for two operands).
//
// Evaluation is called twice per iterated point of the formula system, from several render
// threads at once, so it is a plain recursive switch over the const tree: no allocation, no
// exception, no virtual call, no shared scratch.
class FormulaNode {
public:
    enum class Kind : unsigned char {
        variable,
        number,
        random,
        add,
        subtract,
        multiply,
        divide,
        less,
        test,
        atan2,
        pow,
        abs,
        sin,
        cos,
        tan,
        atan,
        ln,
        sign,
        square,
        sqrt,
    };

    explicit FormulaNode(Kind kind) : kind(kind) {}

    // A value, or none (ok false) when the evaluation divided by zero.
    struct Result {
        float value;
        bool ok;
    };

    // The node's value for the variable values given.
    Result evaluate(const float* values) const noexcept;

    std::unique_ptr<FormulaNode> clone() const;

    Kind kind;
    float value = 0.0f;
    int index = 0;
    std::unique_ptr<FormulaNode> left;
    std::unique_ptr<FormulaNode> right;
    std::size_t next = 0;
};
