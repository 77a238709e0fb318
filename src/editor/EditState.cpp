/*
 * Bundles a skeleton with the global system type and formulas into one value that can be put back
 * or compared. The formulas are held as text, from which restore builds a new map.
 */
#include "EditState.h"

#include "SystemFormulas.h"

#include <bit>
#include <cstdint>

namespace {
// Bit for bit, so that a coefficient that is not a number still equals itself.
bool same(float a, float b) {
    // Bits also tell 0 from -0, which count as a change here.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameFrame(const Function& a, const Function& b) {
    return same(a.x1, b.x1) && same(a.y1, b.y1) && same(a.x2, b.x2) && same(a.y2, b.y2) &&
           same(a.xc, b.xc) && same(a.yc, b.yc);
}
} // namespace

EditState EditState::of(const Skeleton& skeleton) {
    return {skeleton, systemType, systemFormulas.nextXText(), systemFormulas.nextYText()};
}

// Const for the state, yet it writes two globals besides target.
void EditState::restore(Skeleton& target) const {
    target = skeleton;
    systemType = type;
    if (nextX != systemFormulas.nextXText() || nextY != systemFormulas.nextYText())
        systemFormulas = FormulaMap(nextX, nextY, systemVariables);
}

bool EditState::sameContent(const EditState& other) const {
    if (type != other.type || skeleton.nb != other.skeleton.nb || nextX != other.nextX ||
        nextY != other.nextY)
        return false;
    // Slot 0 is the general frame, so with 3 maps the slots 0 to 3 are compared.
    for (int i = 0; i <= skeleton.nb; ++i)
        if (!sameFrame(skeleton.functions[i], other.skeleton.functions[i]))
            return false;
    return true;
}
