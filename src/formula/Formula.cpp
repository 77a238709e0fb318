/*
 * Keeps a formula's text together with the tree parsed from it, and copies the two as a unit.
 */
#include "Formula.h"

#include "EvaluationError.h"
#include "FormulaParser.h"

// Members initialise in declaration order, so both strings must stay declared before root, whose
// parser reads them.
Formula::Formula(const std::string& text, const std::string& variables)
    : formulaText(text), variableList(variables),
      root(FormulaParser(formulaText, variableList).parse()) {}

Formula::Formula(const Formula& other)
    : formulaText(other.formulaText), variableList(other.variableList), root(other.root->clone()) {}

void Formula::checkWhole(const std::string& text, const std::string& variables) {
    FormulaParser(text, variables).parseWhole();
}

Formula& Formula::operator=(const Formula& other) {
    if (this != &other) {
        // The copy comes first: if cloning throws, this formula is still unchanged.
        Formula copy(other);
        formulaText.swap(copy.formulaText);
        variableList.swap(copy.variableList);
        root.swap(copy.root);
    }
    return *this;
}

Formula::~Formula() = default;

float Formula::evaluate(const float* values) const {
    float result;
    if (!tryEvaluate(values, result))
        throw EvaluationError();
    return result;
}
