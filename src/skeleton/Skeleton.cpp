/*
 * Builds skeletons and changes their list of maps. The constructors clear all slots, fill slots 1
 * to nb and select map 1. Map choice relies on probabilities that match the maps, so the methods
 * that change a map end with computeProbabilities, which needs nb and the maps to be set first.
 */
#include "Skeleton.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

Skeleton::Skeleton(const std::string& name) {
    resetSlots();
    if (name == "triangle")
        functions[1] = Function(0.5f, 0.5f, 0.5f, -0.5f, -0.25f, 0);
    else
        functions[1] = Function(0.5f, 0.5f, -0.5f, 0.5f, -0.25f, 0);
    functions[2] = Function(-0.5f, 0.5f, -0.5f, -0.5f, 0.25f, 0);
    nb = 2;
    selectedFunction = 1;
    computeProbabilities();
}

// The side of the grid when n is a perfect square, else 0.
static int gridSide(int n) {
    // The root is tried rounded up and down, so a slightly inexact root still finds its square: 9
    // gives 3, while 8 gives 0.
    double s = std::sqrt(double(n));
    double up = std::ceil(s), down = std::floor(s);
    if (std::fabs(up * up - n) < 0.00001)
        return static_cast<int>(up);
    if (std::fabs(down * down - n) < 0.00001)
        return static_cast<int>(down);
    return 0;
}

Skeleton::Skeleton(int n) {
    assert(n >= 1 && n < NBM && "Skeleton.cpp: a new skeleton has 1 to 64 maps");
    // Without assertions a count out of range is still brought into 1 to 64, which keeps the slots
    // in bounds and the divisions by n valid.
    n = std::clamp(n, 1, NBM - 1);
    resetSlots();
    nb = n;
    selectedFunction = 1;
    // n squares of side f have a total area of 1.
    float f = std::sqrt(1.0f / n);
    int r = gridSide(n);
    for (int i = 1; i <= n; ++i) {
        float xc, yc;
        if (r > 0) {
            // Cells run row by row over the square from -0.5 to 0.5: with n = 4, f is 0.5 and maps
            // 1 and 2 have xc -0.25 and 0.25, both with yc -0.25.
            xc = f * (((i - 1) % r) + 0.5f) - 0.5f;
            yc = f * (((i - 1) / r) + 0.5f) - 0.5f;
        } else {
            // Other counts put the centres evenly on a circle of radius 0.5, starting at angle 0.
            double angle = 2 * std::numbers::pi * (i - 1) / n;
            xc = static_cast<float>(0.5 * std::cos(angle));
            yc = static_cast<float>(0.5 * std::sin(angle));
        }
        functions[i] = Function(f, 0, 0, f, xc, yc);
    }
    computeProbabilities();
}

void Skeleton::resetSlots() {
    std::fill(std::begin(functions), std::end(functions), Function());
    std::fill(std::begin(probabilities), std::end(probabilities), 0.0f);
}

// When the areas give no distribution (all zero, or not finite) every map is equally likely.
void Skeleton::computeProbabilities() {
    float total = 0;
    for (int i = 1; i <= nb; ++i)
        total += functions[i].area();
    // A NaN total fails the first test and an infinite one the second. Areas 1 and 3 give
    // probabilities 0.25 and 0.75.
    bool usable = total > 0 && std::isfinite(total);
    for (int i = 1; i <= nb; ++i)
        probabilities[i] = usable ? functions[i].area() / total : 1.0f / nb;
}

void Skeleton::reshapeSelected() {
    if (selectedFunction == 0) {
        functions[0] = Function();
        return;
    }
    float b = 1;
    if (systemType == SystemType::linear)
        b = 0.5f;
    else if (systemType == SystemType::sinusoidal)
        b = std::numbers::pi_v<float> / 2;
    Function& f = functions[selectedFunction];
    // Only the centre of the old map survives.
    f = Function(b, 0, 0, b, f.xc, f.yc);
    computeProbabilities();
}

void Skeleton::paste(const Function& f) {
    assert(nb < NBM - 1 && "Skeleton.cpp: paste into a full skeleton");
    if (nb >= NBM - 1)
        return;
    ++nb;
    functions[nb] = f;
    selectedFunction = nb;
    computeProbabilities();
}

bool Skeleton::removeSelected() {
    if (nb < 2)
        return false;
    // The last map fills the gap, so the order changes: removing map 2 of 5 puts map 5 in slot 2
    // and leaves the selection there. When the last map is selected, the selection moves down with
    // nb.
    if (selectedFunction < nb)
        functions[selectedFunction] = functions[nb];
    else
        selectedFunction = nb - 1;
    --nb;
    computeProbabilities();
    return true;
}
