#pragma once

#include "Skeleton.h"
#include "SystemType.h"

#include <string>

// What one undo step restores: the whole skeleton with its selection, the program-wide system
// type and the formulas of the formula system.
struct EditState {
    Skeleton skeleton;
    SystemType type = SystemType::linear;
    std::string nextX;
    std::string nextY;

    // The state in force: skeleton with the program-wide system type and formulas.
    static EditState of(const Skeleton& skeleton);
    // Puts the state back: skeleton, system type and formulas.
    void restore(Skeleton& target) const;
    // Equal maps, general frame, system and formulas; the selection does not count, nor the
    // slots above the map count.
    bool sameContent(const EditState& other) const;
};
