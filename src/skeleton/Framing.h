/*
 * Grows a box point by point; build then derives its size and centre.
 */
#pragma once

// The bounding box of a set of iterated points.
struct Framing {
    bool built = false;
    // Min starts above max, so a first x of 5 sets both to 5.
    float minX = 100000, maxX = -100000, minY = 100000, maxY = -100000;
    float width = 0, height = 0, centerX = 0, centerY = 0;

    Framing() = default;
    void update(float x, float y) {
        if (x > maxX)
            maxX = x;
        if (x < minX)
            minX = x;
        if (y > maxY)
            maxY = y;
        if (y < minY)
            minY = y;
    }
    void merge(const Framing& other);
    void build();
    bool hasInfinity() const;
};
