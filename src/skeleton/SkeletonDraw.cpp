#include "Skeleton.h"

// In a linear system a map whose linear part stretches some vector (largest singular value 1
// or more) keeps the attractor from being bounded: its frame is drawn as a warning.
void Skeleton::draw(SchemaPainter& painter, const SchemaView& view, bool showDiagonal) const {
    auto warning = [this](int i) {
        return i > 0 && systemType == SystemType::linear &&
               !(functions[i].largestSingularValue() < 1);
    };
    for (int i = 0; i <= nb; ++i)
        if (i != selectedFunction)
            functions[i].drawFrame(painter, view, false, i == 0, showDiagonal, warning(i));
    functions[selectedFunction].drawFrame(painter, view, true, selectedFunction == 0, showDiagonal,
                                          warning(selectedFunction));
}
