/*
 * Converts step numbers into angles, weights and frame indices.
 */
#include "AnimationSteps.h"

#include <cmath>
#include <numbers>

float AnimationSteps::rotationAngle(int n) {
    return static_cast<float>(6.283185307179586 / (2.0 * n));
}

double AnimationSteps::transitionWeight(int j, int n) {
    return (1 - std::cos(j * std::numbers::pi / n)) / 2;
}

int AnimationSteps::transitionFrame(int j, int n) {
    // With n = 4, steps -4, 0 and 3 use frames 0, 4 and 1.
    return j <= 0 ? n + j : n - j;
}
