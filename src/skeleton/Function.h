#pragma once

#include "FormulaMap.h"
#include "Random.h"
#include "SystemType.h"

#include <cmath>
#include <string>

class SchemaPainter;
struct SchemaView;

// One plane map of a skeleton, given by its frame: the centre (xc, yc) and the axis vectors
// (x1, y1) and (x2, y2), the images of the unit square's axes. apply runs for every iterated
// point, so the maps are inline and templated on the system type (applyAs, which takes the
// random stream and the formula pair from its caller); apply follows the program-wide settings.
class Function {
public:
    // The formula variables x, y, x1, y1, x2, y2, xc, yc; evaluation copies them into scratch
    // of its own, so applying a map never writes to it.
    float variables[8];
    float x1, y1, x2, y2, xc, yc;
    float invOffsetX = 0, invOffsetY = 0, invDeterminant = 0;

    Function();
    Function(float x1, float y1, float x2, float y2, float xc, float yc);

    void refreshVariables();
    float determinant() const { return x1 * y2 - x2 * y1; }
    float area() const { return std::fabs(determinant()); }
    bool isContracting() const;
    // The largest factor by which the linear part stretches a vector: 1 or more means the map
    // does not contract.
    float largestSingularValue() const;
    bool isIdentity() const;

    template <SystemType T>
    void applyAs(float& x, float& y, RandomStream& random, const FormulaMap& formulas) const;
    void apply(float& x, float& y) const;
    void applyInverse(float& x, float& y, bool refreshCache);

    // Corners of the frame: base corner P0, P1 = P0 + A1, P2 opposite P0, P3 = P0 + A2.
    float baseX() const { return xc - (x1 + x2) * 0.5f; }
    float baseY() const { return yc - (y1 + y2) * 0.5f; }

    void translate(float dx, float dy);
    void rotate(float angle);
    void rotateToward(float px, float py);
    void dilateToward(float px, float py, bool limit);
    void moveVertex(float px, float py, bool limit);
    void moveVertexKeepCorner(float px, float py, bool limit);
    void edit(float px, float py, int button, bool rotDil, bool limit);
    void randomCoefficients(float a, float b);

    void interpolate(const Function& a, const Function& b, float t);
    void zoomFrame(const Function& s, const Function& start, float t);
    // The point that repeated apply converges to (the centre when the orbit is not finite),
    // solved exactly for the contracting maps of the linear system.
    void fixedPoint(float& px, float& py) const;

    std::string toText(int level) const;
    void fromText(const std::string& content);
    std::string toFractint(float probability) const;

    // warning draws a map that does not contract dashed, in red when it is not selected.
    void drawFrame(SchemaPainter& painter, const SchemaView& view, bool selected, bool generalFrame,
                   bool showDiagonal, bool warning = false) const;
    void drawCoordinates(SchemaPainter& painter, int x, int y) const;
    // The largest singular value and |det| of the linear part, on one line.
    void drawGauge(SchemaPainter& painter, int x, int y) const;

private:
    void applyLinear(float& x, float& y) const {
        float nx = x * x1 + y * x2 + xc;
        y = x * y1 + y * y2 + yc;
        x = nx;
    }
    void applySinusoidal(float& x, float& y) const {
        float nx = std::cos(x) * x1 + std::sin(y) * x2 + xc;
        y = std::sin(x) * y1 + std::cos(y) * y2 + yc;
        x = nx;
    }
    void applyJulia(float& x, float& y, RandomStream& random) const;
    void applyFormula(float& x, float& y, const FormulaMap& formulas) const {
        float values[8] = {x, y, x1, y1, x2, y2, xc, yc};
        formulas.apply(x, y, values);
    }
};

inline void Function::applyJulia(float& x, float& y, RandomStream& random) const {
    float u = x * x1 + y * x2 + xc * xc - yc * yc;
    float v = x * y1 + y * y2 + 2 * xc * yc;
    double du = u, dv = v;
    float h = static_cast<float>(std::sqrt(du * du + dv * dv));
    float nx = std::sqrt((h + u) * 0.5f);
    float ny = std::sqrt((h - u) * 0.5f);
    if (v < 0)
        nx = -nx;
    if (random.next() & 1u) {
        nx = -nx;
        ny = -ny;
    }
    x = nx;
    y = ny;
}

template <SystemType T>
inline void Function::applyAs(float& x, float& y, RandomStream& random,
                              const FormulaMap& formulas) const {
    if constexpr (T == SystemType::linear)
        applyLinear(x, y);
    else if constexpr (T == SystemType::sinusoidal)
        applySinusoidal(x, y);
    else if constexpr (T == SystemType::formula)
        applyFormula(x, y, formulas);
    else
        applyJulia(x, y, random);
}
