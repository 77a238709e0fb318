#include "Function.h"

#include "IS.h"
#include "Numbers.h"

#include <cmath>
#include <limits>

std::string Function::toText(int level) const {
    IS coefficients(level);
    coefficients.put("x1", x1);
    coefficients.put("y1", y1);
    coefficients.put("x2", x2);
    coefficients.put("y2", y2);
    coefficients.put("xc", xc);
    coefficients.put("yc", yc);
    IS element(level);
    element.putBlock("function", coefficients.str());
    return element.str();
}

// The number of a coefficient element as a float; values beyond the float range become infinite.
static float coefficient(const std::string& content, const char* tag) {
    double v = numbers::leadingDouble(IS::element(content, tag));
    if (std::fabs(v) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<float>::infinity(), v);
    return static_cast<float>(v);
}

void Function::fromText(const std::string& content) {
    x1 = coefficient(content, "x1");
    y1 = coefficient(content, "y1");
    x2 = coefficient(content, "x2");
    y2 = coefficient(content, "y2");
    xc = coefficient(content, "xc");
    yc = coefficient(content, "yc");
    refreshVariables();
}

// One map as a line of a Fractint IFS entry: a b c d e f p.
std::string Function::toFractint(float probability) const {
    std::string line = " ";
    for (float v : {x1, x2, y1, y2, xc, yc})
        line += " " + numbers::fixed(v);
    return line + " " + numbers::fixed(probability) + "\n";
}
