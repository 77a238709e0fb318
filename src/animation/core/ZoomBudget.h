#pragma once

class Skeleton;

// The points of a zoom frame rendered for a file. The deeper the zoom, the smaller the share of
// the points that falls into the magnified map: a frame whose zoom frame has area A gets
// pointsPerFrame * (a (1/A - 1) / (a - 1) / b + 1) points, a and b the inverse areas of the
// selected map and of all the other maps together, at most 100 times pointsPerFrame.
class ZoomBudget {
public:
    // The inverse areas of the start frame (the identity), the selected map and the rest.
    double startInverse = 1;
    double selectedInverse = 1;
    double restInverse = 1;

    explicit ZoomBudget(const Skeleton& skeleton);

    // The point budget n of a frame; the frame draws n - 1 points.
    long long points(float frameArea, long long pointsPerFrame) const;

    static constexpr int maxFactor = 100;
};
