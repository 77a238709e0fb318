/*
 * Checks the order in which a demo runs through the system types and when it zooms. The helper
 * passes replays the loop of a demo with first, changesAfter and next, so the three are tested
 * together as one sequence. The zoom test changes only the selected map of one skeleton and the
 * type passed along.
 */
#include "DemoSequence.h"
#include "Skeleton.h"

#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using DemoSequenceTest = SystemFixture;

// The system types of the first passes of a demo started in the given one.
std::vector<SystemType> passes(SystemType start, int count) {
    std::vector<SystemType> types;
    SystemType type = DemoSequence::first(start);
    for (int pass = 0; pass < count; ++pass) {
        types.push_back(type);
        // The type is recorded before the question is asked, with passes counted from 0, so a
        // change after pass 1 gives the starting type two passes.
        if (DemoSequence::changesAfter(pass))
            type = DemoSequence::next(type);
    }
    return types;
}

TEST_F(DemoSequenceTest, TwoPassesPerSystemTypeInTurn) {
    using enum SystemType;
    // Three types with two passes each make a cycle of six; passes seven and eight show the return
    // to the first.
    EXPECT_EQ(passes(linear, 8),
              (std::vector<SystemType>{linear, linear, sinusoidal, sinusoidal, juliaLinear,
                                       juliaLinear, linear, linear}));
    EXPECT_EQ(passes(juliaLinear, 4),
              (std::vector<SystemType>{juliaLinear, juliaLinear, linear, linear}));
    EXPECT_EQ(passes(formula, 3), (std::vector<SystemType>{linear, linear, sinusoidal}));
}

TEST_F(DemoSequenceTest, OnlyAFormulaSystemStartsOverWithARandomLinearSkeleton) {
    EXPECT_TRUE(DemoSequence::restartsLinear(SystemType::formula));
    for (SystemType t : {SystemType::linear, SystemType::sinusoidal, SystemType::juliaLinear}) {
        EXPECT_FALSE(DemoSequence::restartsLinear(t));
        EXPECT_EQ(DemoSequence::first(t), t);
    }
}

TEST_F(DemoSequenceTest, ZoomsOnlyIntoAContractingMapOfALinearSystem) {
    struct Case {
        const char* what;
        SystemType type;
        int selected;
        bool zooms;
    };
    // Selection 0 is expected to act like map 1, which contracts, while 5 lies above the three
    // maps and must be refused. The sinusoidal row reuses the contracting map 2, so only the type
    // can turn it down.
    const Case cases[] = {
        {"a contracting map", SystemType::linear, 2, true},
        {"the general frame: map 1", SystemType::linear, 0, true},
        {"a slot above the maps", SystemType::linear, 5, false},
        {"a map that does not contract", SystemType::linear, 3, false},
        {"a sinusoidal system", SystemType::sinusoidal, 2, false},
    };
    Skeleton skeleton(3);
    skeleton.functions[1] = Function(0.5f, 0, 0, 0.5f, 0, 0);
    skeleton.functions[2] = Function(0.4f, 0.1f, -0.1f, 0.4f, 0.3f, 0);
    // The factors 1.2 and 0.5 multiply to 0.6, so the map shrinks areas yet stretches one
    // direction; a test of area alone would wrongly let it through.
    skeleton.functions[3] = Function(1.2f, 0, 0, 0.5f, 0, 0);
    for (const Case& c : cases) {
        skeleton.selectedFunction = c.selected;
        EXPECT_EQ(DemoSequence::zooms(c.type, skeleton), c.zooms) << c.what;
    }
}

} // namespace
