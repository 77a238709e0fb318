/*
 * Sets the room for pending points and empties the stack before a new run.
 */
#include "PointStack.h"

void PointStack::reset(int imageCount) {
    // Several images share 10000000 points: 4 images get 2500000 each.
    capacity = imageCount <= 1 ? 2000000 : 10000000 / imageCount;
    stackX.clear();
    stackY.clear();
    threshold = 1;
}

void PointStack::reserveAll() {
    stackX.reserve(static_cast<std::size_t>(capacity));
    stackY.reserve(static_cast<std::size_t>(capacity));
}
