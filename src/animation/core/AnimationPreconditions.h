#pragma once

class Skeleton;

// What the animations need before they start; each check gives the translated refusal shown to
// the user, or nullptr when the animation may run.
class AnimationPreconditions {
public:
    // A linear system, a map (not the general frame) selected, and that map contracting.
    static const char* zoomRefusal(const Skeleton& skeleton);
    // Both memories with the same number of maps.
    static const char* transitionRefusal(const Skeleton& memory1, const Skeleton& memory2);
    // The refusal of the animation kind (the rotation has no precondition).
    static const char* refusal(int kind, const Skeleton& skeleton, const Skeleton& memory1,
                               const Skeleton& memory2);
};
