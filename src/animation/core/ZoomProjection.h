#pragma once

class Function;
class Projection;

// The view of a zoom frame. A zoom frame M shows the attractor through its inverse before the
// projection's own general frame G: a point p lands on the pixel of G^-1(M^-1(p)). The two maps
// are composed into one, M∘G, which the projection then applies as its general frame, so that
// the frame's points run through the engine's common plotting loop.
class ZoomProjection {
public:
    // The zoom frame of frame l of n: the identity moved towards the selected map by l / n.
    static Function zoomFrame(const Function& selected, int l, int n);
    // The affine map M∘G: first g, then m.
    static Function composed(const Function& m, const Function& g);
    // Makes projection show its points through the inverse of zoomFrame, then of generalFrame.
    static void lookThrough(Projection& projection, const Function& generalFrame,
                            const Function& zoomFrame);
};
