#pragma once

#include "FormulaNode.h"

#include <memory>
#include <string>

// An expression in prefix notation over named variables, parsed once into a tree.
class Formula {
public:
    // Throws FormulaError with the message for the user when the text does not parse.
    Formula(const std::string& text, const std::string& variables);
    Formula(const Formula& other);

    // Throws FormulaError when text does not parse or holds tokens after its expression: the
    // check of a formula the user typed (files keep reading the first expression of a text).
    static void checkWhole(const std::string& text, const std::string& variables);
    Formula& operator=(const Formula& other);
    ~Formula();

    // values holds one float per name of the variable list, in its order.
    // Throws EvaluationError when the value does not exist (division by zero).
    float evaluate(const float* values) const;

    // The per-point form of evaluate: false instead of an exception. Safe from several threads.
    bool tryEvaluate(const float* values, float& result) const noexcept {
        FormulaNode::Result r = root->evaluate(values);
        result = r.value;
        return r.ok;
    }

    const std::string& text() const { return formulaText; }
    const std::string& variables() const { return variableList; }

private:
    std::string formulaText;
    std::string variableList;
    std::unique_ptr<FormulaNode> root;
};
