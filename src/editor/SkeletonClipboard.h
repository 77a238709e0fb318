#pragma once

#include "Skeleton.h"

// Cut and Paste of Function > Cut / Paste between the current skeleton and the clipboard.
class SkeletonClipboard {
public:
    static constexpr int maximumMaps = NBM - 1;

    // The selected slot (the general frame too) goes to the clipboard and is removed from the
    // skeleton; false when it is the only map, which stays, while the clipboard is filled anyway.
    static bool cut(Skeleton& skeleton, Function& clipboard);
    // Appends the clipboard as a new selected map; false, with nothing changed, when full.
    static bool paste(Skeleton& skeleton, const Function& clipboard);
};
