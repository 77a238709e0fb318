/*
 * Defines the starting formulas in prefix notation: nextX is y * y2 + yc.
 */
#include "SystemFormulas.h"

FormulaMap systemFormulas("+ * y y2 yc", "+ cos * x x1 + xc sin + * x x2 * y y1", systemVariables);
