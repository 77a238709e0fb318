/*
 * Computes the schema's centre and scale.
 */
#include "SchemaPlacement.h"

SchemaPlacement SchemaPlacement::of(int width, int height, float closeEdge) {
    // With closeEdge 0.6, 600 x 450 gives centre (375, 225) and size 270.
    if (height <= width)
        return {width - height / 2, height / 2, height * closeEdge};
    return {width / 2, height - width / 2, width * closeEdge};
}
