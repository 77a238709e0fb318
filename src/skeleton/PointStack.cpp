#include "PointStack.h"

void PointStack::reset(int imageCount) {
    capacity = imageCount <= 1 ? 2000000 : 10000000 / imageCount;
    stackX.clear();
    stackY.clear();
    threshold = 1;
}
