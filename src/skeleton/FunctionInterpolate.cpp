#include "Function.h"

#include "Spiral.h"

#include <cmath>

namespace {

constexpr int maxFixedPointRounds = 10000;

// A frame as its centre and the three corners that define it.
struct FrameCorners {
    PlanePoint centre, p0, p1, p3;
};

FrameCorners cornersOf(float cx, float cy, float ax1, float ay1, float ax2, float ay2) {
    PlanePoint p0{cx - (ax1 + ax2) * 0.5f, cy - (ay1 + ay2) * 0.5f};
    return {{cx, cy}, p0, {p0.x + ax1, p0.y + ay1}, {p0.x + ax2, p0.y + ay2}};
}

bool converged(float xo, float yo, float xn, float yn) {
    return std::fabs(xo - xn) <= 0.0001f * std::fabs(xo) &&
           std::fabs(yo - yn) <= 0.0001f * std::fabs(yo);
}

// The frame the zoom ends on: s itself, or s applied twice when s reverses orientation.
FrameCorners targetFrame(Function s) {
    if (s.determinant() >= 0)
        return cornersOf(s.xc, s.yc, s.x1, s.y1, s.x2, s.y2);
    float cx = s.xc, cy = s.yc;
    s.apply(cx, cy);
    float ax1 = s.x1, ay1 = s.y1, ax2 = s.x2, ay2 = s.y2;
    s.apply(ax1, ay1);
    s.apply(ax2, ay2);
    return cornersOf(cx, cy, ax1 - s.xc, ay1 - s.yc, ax2 - s.xc, ay2 - s.yc);
}

PlanePoint spiralAround(PlanePoint p, PlanePoint target, PlanePoint start, float t) {
    PlanePoint z = spiral({target.x - p.x, target.y - p.y}, {start.x - p.x, start.y - p.y}, t);
    return {p.x + z.x, p.y + z.y};
}

} // namespace

void Function::interpolate(const Function& a, const Function& b, float t) {
    x1 = t * a.x1 + (1 - t) * b.x1;
    y1 = t * a.y1 + (1 - t) * b.y1;
    x2 = t * a.x2 + (1 - t) * b.x2;
    y2 = t * a.y2 + (1 - t) * b.y2;
    xc = t * a.xc + (1 - t) * b.xc;
    yc = t * a.yc + (1 - t) * b.yc;
    refreshVariables();
}

namespace {

// An affine map whose linear part has both eigenvalues inside the unit circle (the test of Jury
// for a 2 x 2 matrix) has one fixed point, the limit of its orbits: solved in closed form, since
// the orbits of a map close to ratio 1 take far too long to get there.
bool affineFixedPoint(const Function& s, float& px, float& py) {
    const double trace = double(s.x1) + s.y2;
    const double det = double(s.x1) * s.y2 - double(s.x2) * s.y1;
    if (systemType != SystemType::linear || !(std::fabs(det) < 1 && std::fabs(trace) < 1 + det))
        return false;
    const double d = (1 - double(s.x1)) * (1 - double(s.y2)) - double(s.x2) * s.y1;
    px = static_cast<float>(((1 - double(s.y2)) * s.xc + double(s.x2) * s.yc) / d);
    py = static_cast<float>(((1 - double(s.x1)) * s.yc + double(s.y1) * s.xc) / d);
    return std::isfinite(px) && std::isfinite(py);
}

} // namespace

void Function::fixedPoint(float& px, float& py) const {
    if (affineFixedPoint(*this, px, py))
        return;
    Function s = *this;
    float x = 0, y = 0;
    for (int round = 0; round < maxFixedPointRounds; ++round) {
        float xo = x, yo = y;
        s.apply(x, y);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            px = xc;
            py = yc;
            return;
        }
        if (converged(xo, yo, x, y))
            break;
    }
    px = x;
    py = y;
}

void Function::zoomFrame(const Function& s, const Function& start, float t) {
    PlanePoint p;
    s.fixedPoint(p.x, p.y);
    FrameCorners target = targetFrame(s);
    FrameCorners from = cornersOf(start.xc, start.yc, start.x1, start.y1, start.x2, start.y2);
    PlanePoint centre = spiralAround(p, target.centre, from.centre, t);
    PlanePoint p0 = spiralAround(p, target.p0, from.p0, t);
    PlanePoint p1 = spiralAround(p, target.p1, from.p1, t);
    PlanePoint p3 = spiralAround(p, target.p3, from.p3, t);
    xc = centre.x;
    yc = centre.y;
    x1 = p1.x - p0.x;
    y1 = p1.y - p0.y;
    x2 = p3.x - p0.x;
    y2 = p3.y - p0.y;
    refreshVariables();
}
