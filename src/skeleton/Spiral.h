#pragma once

// A point or vector of the plane.
struct PlanePoint {
    float x;
    float y;
};

// Logarithmic-spiral blend of two vectors read as complex numbers: t = 0 gives z2, t = 1 gives
// z1; the angle takes the shorter way round, half a turn counter-clockwise.
PlanePoint spiral(PlanePoint z1, PlanePoint z2, float t);
