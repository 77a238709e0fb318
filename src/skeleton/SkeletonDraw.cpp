#include "Skeleton.h"

void Skeleton::draw(SchemaPainter& painter, const SchemaView& view, bool showDiagonal) const {
    for (int i = 0; i <= nb; ++i)
        if (i != selectedFunction)
            functions[i].drawFrame(painter, view, false, i == 0, showDiagonal);
    functions[selectedFunction].drawFrame(painter, view, true, selectedFunction == 0, showDiagonal);
}
