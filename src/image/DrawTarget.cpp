/*
 * Keeps one process-wide pointer to the target that Image::draw() uses.
 */
#include "DrawTarget.h"

namespace {
DrawTarget* installedTarget = nullptr;
}

void DrawTarget::install(DrawTarget* target) {
    installedTarget = target;
}

DrawTarget* DrawTarget::current() {
    return installedTarget;
}
