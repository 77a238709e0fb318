#pragma once

#include <cstddef>
#include <vector>

// Pending points of the Julia iteration. While a pixel has few hits the other square root of
// the point is stacked; once it has enough, the iteration continues from a stacked point, which
// spreads the points over the attractor. step runs for every point: the room for capacity
// points is reserved at the first push, so the stack never reallocates while points are plotted
// (untouched room costs no memory until it is used).
class PointStack {
public:
    std::vector<float> stackX, stackY;
    int threshold = 1;
    int capacity = 2000000;

    void reset(int imageCount);
    void step(float& x, float& y, int hits) {
        if (hits < threshold) {
            if (stackX.size() < static_cast<std::size_t>(capacity)) {
                if (stackX.capacity() < static_cast<std::size_t>(capacity)) [[unlikely]]
                    reserveAll();
                stackX.push_back(-x);
                stackY.push_back(-y);
            }
        } else if (!stackX.empty()) {
            x = stackX.back();
            y = stackY.back();
            stackX.pop_back();
            stackY.pop_back();
        } else if (threshold <= 253) {
            ++threshold;
        }
    }

private:
    void reserveAll();
};
