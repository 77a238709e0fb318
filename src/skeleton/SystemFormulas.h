#pragma once

#include "FormulaMap.h"

// The variable list of the formula system: the point, then the coefficients of the map.
inline constexpr const char* systemVariables = "x y x1 y1 x2 y2 xc yc";

// The program-wide formula pair of the formula system.
extern FormulaMap systemFormulas;
