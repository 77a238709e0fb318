/*
 * Decides whether an animation may start, returning a message for the first condition that fails.
 * refusal picks the check by animation kind.
 */
#include "AnimationPreconditions.h"

#include "AnimationKind.h"
#include "Skeleton.h"
#include "SystemType.h"
#include "Translate.h"

const char* AnimationPreconditions::zoomRefusal(const Skeleton& skeleton) {
    if (systemType != SystemType::linear)
        return _("The zoom animation requires a \"linear\" system.");
    // Tested before the contraction, so a selected general frame gets its own message whether or
    // not it contracts.
    if (skeleton.selectedFunction == 0)
        return _("To zoom inside the general frame is not allowed!");
    if (!skeleton.selected().isContracting())
        return _("Selected function is not contracting!");
    return nullptr;
}

const char* AnimationPreconditions::transitionRefusal(const Skeleton& memory1,
                                                      const Skeleton& memory2) {
    // Only the counts are compared: memories of 3 and 4 functions are refused, two of 3 pass
    // whatever their maps.
    if (memory1.nb != memory2.nb)
        return _("Memory 1 and 2 must have the same number of functions!");
    return nullptr;
}

const char* AnimationPreconditions::refusal(int kind, const Skeleton& skeleton,
                                            const Skeleton& memory1, const Skeleton& memory2) {
    if (kind == AnimationKind::zoom)
        return zoomRefusal(skeleton);
    if (kind == AnimationKind::transition)
        return transitionRefusal(memory1, memory2);
    return nullptr;
}
