#include "PointStack.h"

#include <algorithm>

void PointStack::reset(int imageCount) {
    capacity = imageCount == 1 ? 2000000 : 10000000 / std::max(imageCount, 1);
    stackX.clear();
    stackY.clear();
    threshold = 1;
}
