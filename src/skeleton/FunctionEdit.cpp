/*
 * Changes a map through its frame by shifting, turning, scaling or dragging a corner, and can also
 * draw random coefficients. edit picks the operation from the button and the rotDil switch.
 * Turning and scaling work about the centre, which stays in place. Changes end in
 * refreshVariables, so that variables agrees with the coefficients.
 */
#include "Function.h"

#include <cmath>

void Function::translate(float dx, float dy) {
    xc += dx;
    yc += dy;
    refreshVariables();
}

void Function::rotate(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    float nx1 = x1 * c - y1 * s;
    y1 = x1 * s + y1 * c;
    x1 = nx1;
    float nx2 = x2 * c - y2 * s;
    y2 = x2 * s + y2 * c;
    x2 = nx2;
    refreshVariables();
}

void Function::rotateToward(float px, float py) {
    // Both angles are seen from the centre, so the turn brings P0 onto the ray through the point.
    // The identity's P0 lies at -135 degrees; a point straight to the right turns it by 135.
    float a0 = std::atan2(baseY() - yc, baseX() - xc);
    float a1 = std::atan2(py - yc, px - xc);
    rotate(a1 - a0);
}

// Shortens the longer axis vector to length 1 when the ratio would make it longer.
static double limitedRatio(double ratio, double l1, double l2) {
    // With lengths 0.5 and 0.8 a ratio of 2 would give 1.6, so 1.25 is returned and the lengths
    // become 0.625 and 1.
    if (l2 > l1) {
        if (l2 * ratio > 1)
            return 1 / l2;
    } else if (l1 * ratio > 1) {
        return 1 / l1;
    }
    return ratio;
}

void Function::dilateToward(float px, float py, bool limit) {
    double cornerDistance = std::hypot(double(baseX() - xc), double(baseY() - yc));
    // With P0 on the centre there is no distance to divide by. The negated test also stops a
    // distance that is not a number.
    if (!(cornerDistance > 0))
        return;
    double ratio = std::hypot(double(px - xc), double(py - yc)) / cornerDistance;
    if (limit)
        ratio = limitedRatio(ratio, std::hypot(double(x1), double(y1)),
                             std::hypot(double(x2), double(y2)));
    float r = static_cast<float>(ratio);
    x1 *= r;
    y1 *= r;
    x2 *= r;
    y2 *= r;
    refreshVariables();
}

void Function::moveVertex(float px, float py, bool limit) {
    float p0x = baseX(), p0y = baseY();
    float qx = px, qy = py;
    float dx = px - p0x, dy = py - p0y;
    float squared = dx * dx + dy * dy;
    if (limit && squared > 1) {
        // A side of length 2 gets t = 0.4999995 and ends 0.999999 long, in the same direction from
        // P0.
        float t = 0.999999f / std::sqrt(squared);
        qx = px * t + p0x * (1 - t);
        qy = py * t + p0y * (1 - t);
    }
    float d1x = px - (p0x + x1), d1y = py - (p0y + y1);
    float d3x = px - (p0x + x2), d3y = py - (p0y + y2);
    // The nearer of P1 and P3 follows the point, judged before any limit; a tie moves P3.
    if (d3x * d3x + d3y * d3y > d1x * d1x + d1y * d1y) {
        x1 = qx - p0x;
        y1 = qy - p0y;
    } else {
        x2 = qx - p0x;
        y2 = qy - p0y;
    }
    refreshVariables();
}

void Function::moveVertexKeepCorner(float px, float py, bool limit) {
    float p0x = baseX(), p0y = baseY();
    moveVertex(px, py, limit);
    // moveVertex leaves the centre alone, which shifts P0; the centre is set anew from the old P0.
    xc = p0x + (x1 + x2) * 0.5f;
    yc = p0y + (y1 + y2) * 0.5f;
    refreshVariables();
}

void Function::edit(float px, float py, int button, bool rotDil, bool limit) {
    if (!rotDil) {
        // Here px and py are a shift; for the other operations they are a point.
        if (button == 1)
            translate(px, py);
        else if (button == 2)
            moveVertexKeepCorner(px, py, limit);
        else if (button == 3)
            moveVertex(px, py, limit);
    } else {
        // Button 2 turns and then scales, which brings P0 onto the point unless the limit holds it
        // back.
        if (button == 1 || button == 2)
            rotateToward(px, py);
        if (button == 2 || button == 3)
            dilateToward(px, py, limit);
    }
    refreshVariables();
}

void Function::randomCoefficients(float a, float b) {
    bool linear = systemType == SystemType::linear;
    // Only the linear system redraws, until both axes are short enough and the pair contracts.
    for (;;) {
        do {
            x1 = a * float(Random::signedUnit());
            y1 = a * float(Random::signedUnit());
        } while (linear && x1 * x1 + y1 * y1 > 0.999f);
        do {
            x2 = a * float(Random::signedUnit());
            y2 = a * float(Random::signedUnit());
        } while (linear && x2 * x2 + y2 * y2 > 0.999f);
        if (!linear || isContracting())
            break;
    }
    xc = b * float(Random::signedUnit());
    yc = b * float(Random::signedUnit());
    refreshVariables();
}
