/*
 * Makes the view of one zoom frame by folding the zoom and the general frame into a single affine
 * map, which replaces the projection's own general frame.
 */
#include "ZoomProjection.h"

#include "Function.h"
#include "Projection.h"

Function ZoomProjection::zoomFrame(const Function& selected, int l, int n) {
    const Function start;
    Function frame;
    frame.zoomFrame(selected, start, static_cast<float>(l) / static_cast<float>(n));
    return frame;
}

Function ZoomProjection::composed(const Function& m, const Function& g) {
    // The offset of g passes through m before m's own is added: halving with xc = 1 takes g.xc = 4
    // to 3.
    return Function(m.x1 * g.x1 + m.x2 * g.y1, m.y1 * g.x1 + m.y2 * g.y1, m.x1 * g.x2 + m.x2 * g.y2,
                    m.y1 * g.x2 + m.y2 * g.y2, m.x1 * g.xc + m.x2 * g.yc + m.xc,
                    m.y1 * g.xc + m.y2 * g.yc + m.yc);
}

void ZoomProjection::lookThrough(Projection& projection, const Function& generalFrame,
                                 const Function& zoomFrame) {
    projection.generalFrame = composed(zoomFrame, generalFrame);
    projection.generalFrameActive = true;
    float x = 0, y = 0;
    // The transformed point is discarded; the call is made for its effect on the new general
    // frame.
    projection.generalFrame.applyInverse(x, y, true);
}
