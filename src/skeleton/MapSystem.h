#pragma once

#include "FormulaMap.h"
#include "SystemFormulas.h"
#include "SystemType.h"

// How the maps of a skeleton send a point, as a value: the system type and, for the formula
// system, its formula pair. The program-wide systemType and systemFormulas stay the source of
// truth; a calculation takes a copy once, so that its loops read nothing process-wide.
struct MapSystem {
    SystemType type = SystemType::linear;
    FormulaMap formulas = systemFormulas;

    // The program-wide settings as they are now.
    static MapSystem current() { return MapSystem{systemType, systemFormulas}; }

    bool sameAs(SystemType otherType, const FormulaMap& otherFormulas) const {
        return type == otherType && formulas.nextXText() == otherFormulas.nextXText() &&
               formulas.nextYText() == otherFormulas.nextYText();
    }
};
