/*
 * Parses both formulas over one variable list, so one values array serves both.
 */
#include "FormulaMap.h"

FormulaMap::FormulaMap(const std::string& xText, const std::string& yText,
                       const std::string& variables)
    : nextX(xText, variables), nextY(yText, variables) {}
