/*
 * Applies pointer edits, rotation and blending to the slots of a skeleton, refreshing the
 * probabilities where needed.
 */
#include "Skeleton.h"

void Skeleton::editSelected(float px, float py, int button, bool rotDil) {
    bool limit = selectedFunction != 0 && systemType == SystemType::linear;
    functions[selectedFunction].edit(px, py, button, rotDil, limit);
    if (button != 1)
        computeProbabilities();
}

void Skeleton::rotateSelected(float angle) {
    functions[selectedFunction].rotate(angle);
}

void Skeleton::interpolate(const Skeleton& s1, const Skeleton& s2, float t) {
    // This skeleton's own nb decides how many slots are blended, so it must be set beforehand.
    for (int i = 0; i <= nb; ++i)
        functions[i].interpolate(s1.functions[i], s2.functions[i], t);
    computeProbabilities();
}
