/*
 * Steps through the first three system types in a circle by their enumerator values, and tells
 * whether the selected slot suits a zoom.
 */
#include "DemoSequence.h"

#include "Skeleton.h"

namespace {
SystemType ofIndex(int index) {
    return static_cast<SystemType>(index % 3);
}
} // namespace

SystemType DemoSequence::first(SystemType current) {
    return restartsLinear(current) ? SystemType::linear : ofIndex(static_cast<int>(current));
}

SystemType DemoSequence::next(SystemType type) {
    return ofIndex(static_cast<int>(type) + 1);
}

bool DemoSequence::zooms(SystemType type, const Skeleton& skeleton) {
    // Slot 0 counts as slot 1; the range test must come before functions is indexed.
    const int slot = skeleton.selectedFunction == 0 ? 1 : skeleton.selectedFunction;
    return type == SystemType::linear && slot >= 1 && slot <= skeleton.nb &&
           skeleton.functions[slot].isContracting();
}
