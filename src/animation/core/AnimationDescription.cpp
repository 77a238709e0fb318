/*
 * Builds the text stored with a rendered animation by wrapping skeleton text in one block whose
 * tag names the kind of animation.
 */
#include "AnimationDescription.h"

#include "AnimationKind.h"
#include "IS.h"
#include "Skeleton.h"

namespace {
std::string block(const std::string& tag, const std::string& content) {
    IS writer(0);
    writer.putBlock(tag, content);
    return writer.str();
}
} // namespace

std::string AnimationDescription::zoom(const Skeleton& skeleton) {
    return block("zoom", skeleton.toText(0, true));
}

std::string AnimationDescription::rotation(const Skeleton& skeleton) {
    return block("rotation", skeleton.toText(0, true));
}

std::string AnimationDescription::transition(const Skeleton& memory1, const Skeleton& memory2) {
    // The two texts follow each other directly, so their order alone tells memory 1 from memory 2.
    return block("transition", memory1.toText(0, false) + memory2.toText(0, false));
}

std::string AnimationDescription::ofKind(int kind, const Skeleton& skeleton,
                                         const Skeleton& memory1, const Skeleton& memory2) {
    if (kind == AnimationKind::zoom)
        return zoom(skeleton);
    if (kind == AnimationKind::transition)
        return transition(memory1, memory2);
    // Any kind other than zoom and transition is described as a rotation, matching the choice in
    // FileRendering::renderAnimation.
    return rotation(skeleton);
}
