#pragma once

// The steps of the rotation and transition animations of framesPerCycle (n) frames: the angle
// the selected map turns by per frame, and the weight and frame image of transition step j,
// for j from -n (memory 1) through 0 (memory 2) and back up to n - 1.
class AnimationSteps {
public:
    // One turn in 2n steps: pi / n radians, computed in double precision.
    static float rotationAngle(int n);
    // (1 - cos(j pi / n)) / 2: 1 at j = -n (memory 1), 0 at j = 0 (memory 2).
    static double transitionWeight(int j, int n);
    // The way back shows the frames of the way there: n + j up to j = 0, then n - j.
    static int transitionFrame(int j, int n);
};
