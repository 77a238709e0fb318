#pragma once

#include <string>

class Skeleton;

// The text a rendered animation carries, from which the skeleton can be read back: an element
// "zoom" or "rotation" holding the skeleton with its selection, or an element "transition"
// holding the two memories one after the other. (A still picture carries the plain skeleton
// text.)
class AnimationDescription {
public:
    static std::string zoom(const Skeleton& skeleton);
    static std::string rotation(const Skeleton& skeleton);
    static std::string transition(const Skeleton& memory1, const Skeleton& memory2);

    // The description of an animation kind: 0 zoom, 1 transition, 2 rotation.
    static std::string ofKind(int kind, const Skeleton& skeleton, const Skeleton& memory1,
                              const Skeleton& memory2);
};
