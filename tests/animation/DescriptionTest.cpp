/*
 * Checks the text that describes a zoom, rotation or transition animation by reading it back. The
 * first two tests build skeletons, ask AnimationDescription for the text, cut the elements out
 * with IS and load them into other Skeleton objects, whose toText must then equal that of the
 * originals. The last test goes through ofKind and looks only at the opening tag.
 */
#include "AnimationDescription.h"
#include "AnimationKind.h"
#include "IS.h"
#include "Skeleton.h"

#include <gtest/gtest.h>

namespace {

Skeleton selecting(const char* name, int slot) {
    Skeleton s(name);
    s.selectedFunction = slot;
    return s;
}

// Zoom and rotation: one element holding the skeleton with its selection, which reads back.
TEST(Description, ZoomAndRotationHoldTheSkeletonWithItsSelection) {
    const Skeleton triangle = selecting("triangle", 2);
    for (const char* tag : {"zoom", "rotation"}) {
        const std::string text = std::string(tag) == "zoom"
                                     ? AnimationDescription::zoom(triangle)
                                     : AnimationDescription::rotation(triangle);
        // rfind with position 0 can match only at the very start, so this is a prefix check.
        EXPECT_EQ(text.rfind("<" + std::string(tag) + ">\n", 0), 0u) << text;
        const std::string content = IS::element(text, tag);
        EXPECT_NE(content.find("<selectedFunction>2</selectedFunction>"), std::string::npos);
        // Starts as a different skeleton, so the comparison below fails if fromText leaves it
        // unchanged.
        Skeleton read("dragon");
        ASSERT_TRUE(read.fromText(content)) << tag;
        EXPECT_EQ(read.toText(0, false), triangle.toText(0, false));
    }
}

TEST(Description, TransitionHoldsBothMemoriesInOrder) {
    const Skeleton first("dragon"), second("triangle");
    const std::string text = AnimationDescription::transition(first, second);
    const std::vector<std::string> skeletons =
        IS::elements(IS::element(text, "transition"), "skeleton");
    ASSERT_EQ(skeletons.size(), 2u) << text;
    // Each starts as the skeleton the other should become, so memories in the wrong order fail.
    Skeleton a("triangle"), b("dragon");
    // The pieces come without their enclosing tags, which fromText needs back.
    ASSERT_TRUE(a.fromText("<skeleton>" + skeletons[0] + "</skeleton>"));
    ASSERT_TRUE(b.fromText("<skeleton>" + skeletons[1] + "</skeleton>"));
    EXPECT_EQ(a.toText(0, false), first.toText(0, false));
    EXPECT_EQ(b.toText(0, false), second.toText(0, false));
}

TEST(Description, EachAnimationKindHasItsElement) {
    const Skeleton current("dragon"), memory1("triangle"), memory2("dragon");
    struct Case {
        int kind;
        const char* tag;
    };
    for (const Case& c :
         {Case{AnimationKind::zoom, "<zoom>"}, Case{AnimationKind::transition, "<transition>"},
          Case{AnimationKind::rotation, "<rotation>"}})
        EXPECT_EQ(AnimationDescription::ofKind(c.kind, current, memory1, memory2).rfind(c.tag, 0),
                  0u)
            << c.tag;
}

} // namespace
