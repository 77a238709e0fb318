/*
 * Copies a plane map's coefficients into its variables, tests how its linear part contracts, and
 * applies the map or its inverse. The coefficients are public, so code that writes them directly
 * must call refreshVariables before variables is read.
 */
#include "Function.h"

#include "SystemFormulas.h"

Function::Function() : Function(1, 0, 0, 1, 0, 0) {}

Function::Function(float x1, float y1, float x2, float y2, float xc, float yc)
    : x1(x1), y1(y1), x2(x2), y2(y2), xc(xc), yc(yc) {
    refreshVariables();
}

void Function::refreshVariables() {
    variables[0] = 0;
    variables[1] = 0;
    variables[2] = x1;
    variables[3] = y1;
    variables[4] = x2;
    variables[5] = y2;
    variables[6] = xc;
    variables[7] = yc;
}

// The squared singular values s and t have the sum a + b and the product d * d, so the last test
// says (1 - s)(1 - t) > 0.
bool Function::isContracting() const {
    float a = x1 * x1 + y1 * y1;
    float b = x2 * x2 + y2 * y2;
    float d = determinant();
    return a < 1 && b < 1 && d * d + 1 > a + b;
}

// The square root of the larger eigenvalue of the Gram matrix [[a, c], [c, b]] of the columns.
float Function::largestSingularValue() const {
    double a = double(x1) * x1 + double(y1) * y1;
    double b = double(x2) * x2 + double(y2) * y2;
    double c = double(x1) * x2 + double(y1) * y2;
    double half = (a - b) / 2;
    return static_cast<float>(std::sqrt((a + b) / 2 + std::sqrt(half * half + c * c)));
}

bool Function::isIdentity() const {
    float distance = std::fabs(x1 - 1) + std::fabs(y1) + std::fabs(x2) + std::fabs(y2 - 1) +
                     std::fabs(xc) + std::fabs(yc);
    return !(distance > 0.0001f);
}

// Pass refreshCache as true for the first point after a coefficient changes; further points can
// reuse the three cached values.
void Function::applyInverse(float& x, float& y, bool refreshCache) {
    if (refreshCache) {
        invOffsetX = x2 * yc - y2 * xc;
        invOffsetY = y1 * xc - x1 * yc;
        invDeterminant = 1 / (x1 * y2 - x2 * y1);
    }
    float nx = (y2 * x - x2 * y + invOffsetX) * invDeterminant;
    y = (x1 * y - y1 * x + invOffsetY) * invDeterminant;
    x = nx;
}

void Function::apply(float& x, float& y) const {
    withSystemType(systemType, [&](auto type) {
        applyAs<decltype(type)::value>(x, y, Random::stream(), systemFormulas);
    });
}
