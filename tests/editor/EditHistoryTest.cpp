#include "EditHistory.h"
#include "SystemFormulas.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// A session on the dragon in a linear system; the program-wide system is put back afterwards.
class EditHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedType = systemType;
        savedFormulas.emplace(systemFormulas);
        systemType = SystemType::linear;
        history.start(EditState::of(skeleton));
    }
    void TearDown() override {
        systemType = savedType;
        systemFormulas = *savedFormulas;
    }

    bool record() { return history.record(EditState::of(skeleton)); }
    // Undo or redo as the window does it: the state handed back is put in force.
    bool undo() { return apply(history.undo(EditState::of(skeleton))); }
    bool redo() { return apply(history.redo(EditState::of(skeleton))); }
    bool apply(const EditState* state) {
        if (state)
            state->restore(skeleton);
        return state != nullptr;
    }
    std::string text() const { return skeleton.toText(0, true); }

    Skeleton skeleton{"dragon"};
    EditHistory history;

private:
    SystemType savedType = SystemType::linear;
    std::optional<FormulaMap> savedFormulas;
};

} // namespace

// One drag (every pointer motion an edit) and one run of the rotation key are recorded at
// their end: each is one step, and one undo goes back to the frame before it.
TEST_F(EditHistoryTest, AGestureOfManyEditsIsOneStep) {
    const std::string start = text();
    for (int i = 0; i < 40; ++i)
        skeleton.editSelected(0.01f, -0.005f, 1, false);
    EXPECT_TRUE(record());
    const std::string dragged = text();
    for (int i = 0; i < 25; ++i)
        skeleton.rotateSelected(0.05f);
    EXPECT_TRUE(record());
    EXPECT_EQ(history.undoCount(), 2u);

    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), dragged);
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), start);
    EXPECT_FALSE(undo());
    EXPECT_EQ(text(), start);
}

TEST_F(EditHistoryTest, RecordingWithoutAChangeIsNoStep) {
    EXPECT_FALSE(record());
    skeleton.probabilities[1] = 0.9f;
    skeleton.functions[skeleton.nb + 1] = Function(3, 3, 3, 3, 3, 3);
    EXPECT_FALSE(record());
    skeleton.functions[1].xc = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(record());
    EXPECT_FALSE(record());
    EXPECT_EQ(history.undoCount(), 1u);
}

// The selection is restored with the step but choosing another map is no step of its own.
TEST_F(EditHistoryTest, UndoSelectsTheMapSelectedBeforeTheStep) {
    skeleton.selectedFunction = 2;
    EXPECT_FALSE(record());
    skeleton.editSelected(0.2f, 0, 1, false);
    record();
    skeleton.selectedFunction = 0;
    ASSERT_TRUE(undo());
    EXPECT_EQ(skeleton.selectedFunction, 2);
    EXPECT_FLOAT_EQ(skeleton.functions[2].xc, 0.25f);
}

// An edit not yet recorded (a drag in progress when Ctrl+Z comes) is recorded first, so that
// redo brings it back.
TEST_F(EditHistoryTest, UndoRecordsThePendingChangeFirst) {
    skeleton.editSelected(0.1f, 0.1f, 1, false);
    const std::string edited = text();
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), Skeleton("dragon").toText(0, true));
    ASSERT_TRUE(redo());
    EXPECT_EQ(text(), edited);
    EXPECT_FALSE(redo());
}

TEST_F(EditHistoryTest, ANewEditAfterUndoDropsTheRedoBranch) {
    std::vector<std::string> states{text()};
    for (int n : {3, 4, 5}) {
        skeleton = Skeleton(n);
        record();
        states.push_back(text());
    }
    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), states[1]);
    EXPECT_EQ(history.redoCount(), 2u);
    ASSERT_TRUE(redo());
    EXPECT_EQ(text(), states[2]);

    skeleton.reshapeSelected();
    skeleton.editSelected(0.3f, 0, 1, false);
    const std::string branch = text();
    EXPECT_TRUE(record());
    EXPECT_EQ(history.redoCount(), 0u);
    EXPECT_FALSE(redo());
    EXPECT_EQ(text(), branch);
    ASSERT_TRUE(undo());
    EXPECT_EQ(text(), states[2]);
}

// Only the oldest steps are forgotten beyond the depth.
TEST_F(EditHistoryTest, KeepsTheNewestStepsUpToItsDepth) {
    ASSERT_GE(EditHistory::defaultDepth, 100u);
    const int steps = static_cast<int>(EditHistory::defaultDepth) + 50;
    std::vector<std::string> states{text()};
    for (int i = 1; i <= steps; ++i) {
        skeleton.functions[1].xc = 0.001f * i;
        record();
        states.push_back(text());
    }
    EXPECT_EQ(history.undoCount(), EditHistory::defaultDepth);
    int undone = 0;
    while (undo())
        ++undone;
    EXPECT_EQ(undone, static_cast<int>(EditHistory::defaultDepth));
    EXPECT_EQ(text(), states[50]);
    while (redo())
        ;
    EXPECT_EQ(text(), states.back());

    EditHistory small(3);
    for (int i = 0; i < 10; ++i) {
        skeleton.functions[1].yc = 0.01f * i;
        small.record(EditState::of(skeleton));
    }
    EXPECT_EQ(small.undoCount(), 3u);
}

TEST_F(EditHistoryTest, AStepRestoresTheSystemTypeAndFormulas) {
    const std::string linearFormulas = systemFormulas.nextXText();
    systemType = SystemType::formula;
    systemFormulas = FormulaMap("+ x xc", "* y y2", systemVariables);
    EXPECT_TRUE(record());
    systemType = SystemType::sinusoidal;
    EXPECT_TRUE(record());

    ASSERT_TRUE(undo());
    EXPECT_EQ(systemType, SystemType::formula);
    EXPECT_EQ(systemFormulas.nextXText(), "+ x xc");
    ASSERT_TRUE(undo());
    EXPECT_EQ(systemType, SystemType::linear);
    EXPECT_EQ(systemFormulas.nextXText(), linearFormulas);
    ASSERT_TRUE(redo());
    EXPECT_EQ(systemFormulas.nextYText(), "* y y2");
}
