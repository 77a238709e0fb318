/*
 * Moves one slot between a skeleton and a clipboard owned by the caller.
 */
#include "SkeletonClipboard.h"

bool SkeletonClipboard::cut(Skeleton& skeleton, Function& clipboard) {
    // Copied first, while the slot still exists.
    clipboard = skeleton.selected();
    return skeleton.removeSelected();
}

bool SkeletonClipboard::paste(Skeleton& skeleton, const Function& clipboard) {
    if (skeleton.nb + 1 > maximumMaps)
        return false;
    skeleton.paste(clipboard);
    return true;
}
