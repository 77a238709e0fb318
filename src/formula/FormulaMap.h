#pragma once

#include "Formula.h"

#include <string>

// The two formulas of the formula system: the new x and the new y of a point.
class FormulaMap {
public:
    // Parses nextX, then nextY; throws the FormulaError of the first that fails.
    FormulaMap(const std::string& nextX, const std::string& nextY, const std::string& variables);

    // values[0] and values[1] receive x and y; the caller has filled the others. Both formulas
    // see the old point; x and y change only when both have a value.
    bool apply(float& x, float& y, float* values) const noexcept {
        values[0] = x;
        values[1] = y;
        float newX;
        float newY;
        if (!nextX.tryEvaluate(values, newX) || !nextY.tryEvaluate(values, newY))
            return false;
        x = newX;
        y = newY;
        return true;
    }

    const std::string& nextXText() const { return nextX.text(); }
    const std::string& nextYText() const { return nextY.text(); }
    const std::string& variables() const { return nextX.variables(); }

private:
    Formula nextX;
    Formula nextY;
};
