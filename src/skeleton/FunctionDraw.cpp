/*
 * Draws a map's frame as a parallelogram with a mark at its centre, and its figures as text. The
 * view turns plane coordinates into the pixel positions the painter takes. The two sides that meet
 * at P0 have another colour than the two that meet at P2, which shows where the base corner lies.
 */
#include "Function.h"

#include "Numbers.h"
#include "SchemaPainter.h"
#include "SchemaView.h"

namespace {

enum SchemaColor { dark3 = 39, darkRed = 72, yellow = 95, white = 255, blue = 216, red = 88 };

void segment(SchemaPainter& painter, const SchemaView& view, float ax, float ay, float bx,
             float by) {
    painter.line(view.pixelX(ax), view.pixelY(ay), view.pixelX(bx), view.pixelY(by));
}

int firstColor(bool selected, bool generalFrame) {
    if (!selected)
        return dark3;
    return generalFrame ? white : yellow;
}

int secondColor(bool selected, bool generalFrame) {
    if (selected)
        return red;
    return generalFrame ? dark3 : blue;
}

} // namespace

void Function::drawFrame(SchemaPainter& painter, const SchemaView& view, bool selected,
                         bool generalFrame, bool showDiagonal, bool warning) const {
    float p0x = baseX(), p0y = baseY();
    float p1x = p0x + x1, p1y = p0y + y1;
    float p2x = xc + (x1 + x2) * 0.5f, p2y = yc + (y1 + y2) * 0.5f;
    float p3x = p0x + x2, p3y = p0y + y2;
    if (warning)
        painter.dashes(true);
    // An unselected frame with a warning takes the two reds; a selected one keeps its usual
    // colours, and only the dashes show the warning.
    painter.color(warning && !selected ? darkRed : firstColor(selected, generalFrame));
    segment(painter, view, p2x, p2y, p1x, p1y);
    segment(painter, view, p2x, p2y, p3x, p3y);
    painter.color(warning && !selected ? red : secondColor(selected, generalFrame));
    if (showDiagonal && selected)
        segment(painter, view, xc, yc, p0x, p0y);
    segment(painter, view, p0x, p0y, p1x, p1y);
    segment(painter, view, p0x, p0y, p3x, p3y);
    painter.line(view.pixelX(xc, -3), view.pixelY(yc), view.pixelX(xc, 3), view.pixelY(yc));
    // The upright stroke makes the centre mark a plus for a map that keeps orientation
    // (determinant 0 included); a map that reverses it shows only the level stroke.
    if (determinant() >= 0)
        painter.line(view.pixelX(xc), view.pixelY(yc, -3), view.pixelX(xc), view.pixelY(yc, 3));
    if (warning)
        painter.dashes(false);
}

void Function::drawCoordinates(SchemaPainter& painter, int x, int y) const {
    const char* labels[] = {"x1 = ", "y1 = ", "x2 = ", "y2 = ", "xc = ", "yc = "};
    const float values[] = {x1, y1, x2, y2, xc, yc};
    // Rows are 14 apart, so yc, the sixth, stands at y + 70.
    for (int i = 0; i < 6; ++i)
        painter.text(labels[i] + numbers::fixed(values[i]), x, y + 14 * i);
}

void Function::drawGauge(SchemaPainter& painter, int x, int y) const {
    painter.text("\u03c3 = " + numbers::fixed(largestSingularValue()) +
                     "   |det| = " + numbers::fixed(area()),
                 x, y);
}
