#pragma once

#include <string>

class Skeleton;

// The text a rendered file carries, from which the skeleton can be read back: the plain
// skeleton text for a still picture, an element "zoom" or "rotation" holding the skeleton with
// its selection, or an element "transition" holding the two memories one after the other.
class AnimationDescription {
public:
    static std::string still(const Skeleton& skeleton);
    static std::string zoom(const Skeleton& skeleton);
    static std::string rotation(const Skeleton& skeleton);
    static std::string transition(const Skeleton& memory1, const Skeleton& memory2);

    // The description of an animation kind: 0 zoom, 1 transition, 2 rotation.
    static std::string ofKind(int kind, const Skeleton& skeleton, const Skeleton& memory1,
                              const Skeleton& memory2);
};
