/*
 * Joins bounding boxes and derives the size and centre of a finished one.
 */
#include "Framing.h"

#include <cassert>
#include <cmath>

// Two opposite corners are enough, since they span the whole of the other box.
void Framing::merge(const Framing& other) {
    assert(other.built && !built && "Framing.cpp: merge needs a built source and an open target");
    update(other.minX, other.minY);
    update(other.maxX, other.maxY);
}

void Framing::build() {
    built = true;
    width = maxX - minX;
    height = maxY - minY;
    centerX = (maxX + minX) * 0.5f;
    centerY = (maxY + minY) * 0.5f;
}

bool Framing::hasInfinity() const {
    return std::isinf(minX) || std::isinf(maxX) || std::isinf(minY) || std::isinf(maxY);
}
