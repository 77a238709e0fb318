/*
 * Checks the rules that decide whether an animation may start. A refusal is a message and a null
 * pointer means the animation is allowed. The zoom and transition rules are tried both directly
 * and through refusal, which picks the rule by animation kind, so the two ways in must agree.
 */
#include "AnimationKind.h"
#include "AnimationPreconditions.h"
#include "Skeleton.h"

#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PreconditionsTest = SystemFixture;

// Makes null printable and comparable, and as a std::string the message is compared by content,
// not by address.
std::string text(const char* refusal) {
    return refusal ? refusal : "(none)";
}

TEST_F(PreconditionsTest, ZoomNeedsALinearSystemAndAContractingMapInThatOrder) {
    struct Case {
        const char* what;
        SystemType type;
        int selected;
        const char* refusal;
    };
    // The sinusoidal row breaks two rules at once, a system that is not linear and slot 0
    // selected, and expects the system message, which fixes the order of the checks.
    const Case cases[] = {
        {"map 1 of the dragon", SystemType::linear, 1, "(none)"},
        {"sinusoidal, general frame", SystemType::sinusoidal, 0,
         "The zoom animation requires a \"linear\" system."},
        {"julia", SystemType::juliaLinear, 1, "The zoom animation requires a \"linear\" system."},
        {"formulas", SystemType::formula, 1, "The zoom animation requires a \"linear\" system."},
        {"general frame", SystemType::linear, 0,
         "To zoom inside the general frame is not allowed!"},
        {"a stretching map", SystemType::linear, 2, "Selected function is not contracting!"},
    };
    Skeleton skeleton("dragon");
    // Stretches one axis by 1.5 and halves the other. The area shrinks to 0.75, so a test of the
    // area alone would wrongly call this map contracting.
    skeleton.functions[2] = Function(1.5f, 0, 0, 0.5f, 0, 0);
    for (const Case& c : cases) {
        // The system type is not an argument of the calls below, so it has to be set before them.
        systemType = c.type;
        skeleton.selectedFunction = c.selected;
        EXPECT_EQ(text(AnimationPreconditions::zoomRefusal(skeleton)), c.refusal) << c.what;
        EXPECT_EQ(text(AnimationPreconditions::refusal(AnimationKind::zoom, skeleton, skeleton,
                                                       skeleton)),
                  c.refusal)
            << c.what;
    }
}

TEST_F(PreconditionsTest, TransitionNeedsMemoriesOfOneSize) {
    const Skeleton two(2), three(3);
    const std::string refused = "Memory 1 and 2 must have the same number of functions!";
    EXPECT_EQ(text(AnimationPreconditions::transitionRefusal(two, three)), refused);
    EXPECT_EQ(text(AnimationPreconditions::transitionRefusal(three, two)), refused);
    EXPECT_EQ(text(AnimationPreconditions::refusal(AnimationKind::transition, two, two, three)),
              refused);
    const Skeleton dragon("dragon");
    EXPECT_EQ(text(AnimationPreconditions::transitionRefusal(dragon, Skeleton(2))), "(none)");
}

TEST_F(PreconditionsTest, RotationIsNeverRefused) {
    systemType = SystemType::formula;
    Skeleton skeleton("dragon");
    // Slot 0, the formula system and memories of 2 and 3 maps would each stop one of the other
    // animations.
    skeleton.selectedFunction = 0;
    EXPECT_EQ(AnimationPreconditions::refusal(AnimationKind::rotation, skeleton, Skeleton(2),
                                              Skeleton(3)),
              nullptr);
}

} // namespace
