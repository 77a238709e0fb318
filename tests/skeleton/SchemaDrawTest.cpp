/*
 * Draws skeletons into a painter that records each call as text, then compares the lists, so that
 * order and colours are tested together with the coordinates. SchemaView turns skeleton
 * coordinates into pixels from an origin, a size in pixels and the global systemType. Order
 * matters because later lines cover earlier ones: the unselected frames come first and the
 * selected one last. Colours depend on the selection and, in a linear system, together with
 * dashes, on whether a map contracts.
 */
#include "SchemaPainter.h"
#include "SchemaView.h"
#include "Skeleton.h"
#include "SystemFixture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using SchemaDrawTest = SystemFixture;

namespace {

// Records the drawing calls as short texts.
class RecordingPainter : public SchemaPainter {
public:
    std::vector<std::string> calls;
    void color(int index) override { calls.push_back("color " + std::to_string(index)); }
    void line(int x0, int y0, int x1, int y1) override {
        calls.push_back("line " + std::to_string(x0) + " " + std::to_string(y0) + " " +
                        std::to_string(x1) + " " + std::to_string(y1));
    }
    void text(const std::string& s, int x, int y) override {
        calls.push_back("text " + s + " @" + std::to_string(x) + "," + std::to_string(y));
    }
    void dashes(bool on) override { calls.push_back(on ? "dashes" : "solid"); }
};

using Calls = std::vector<std::string>;

// The frames of the dragon with the origin at pixel (100, 100) and 100 pixels per unit.
const Calls generalFrameCalls = {"color 39",
                                 "line 150 50 150 150",
                                 "line 150 50 50 50",
                                 "color 39",
                                 "line 50 150 150 150",
                                 "line 50 150 50 50",
                                 "line 97 100 103 100",
                                 "line 100 97 100 103"};
// A frame is the parallelogram spanned by the two axes around the centre. The sides meeting at
// centre + (axis 1 + axis 2) / 2 come first, then those at the opposite corner in the second
// colour. Here the axes are (-0.5, 0.5) and (-0.5, -0.5) and the centre is (0.25, 0), so the first
// corner is (-0.25, 0), pixel (75, 100). The last two lines reach 3 pixels to each side of the
// centre and form a plus.
const Calls map2Calls = {"color 39",
                         "line 75 100 125 50",
                         "line 75 100 125 150",
                         "color 216",
                         "line 175 100 125 50",
                         "line 175 100 125 150",
                         "line 122 100 128 100",
                         "line 125 97 125 103"};
const Calls selectedMap1Calls = {"color 95",           "line 75 50 125 100",  "line 75 50 25 100",
                                 "color 88",           "line 75 150 125 100", "line 75 150 25 100",
                                 "line 72 100 78 100", "line 75 97 75 103"};

Calls concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST_F(SchemaDrawTest, DragonFramesInOrderWithTheSelectedLast) {
    RecordingPainter painter;
    // The default skeleton is the dragon with map 1 selected, so map 2 comes before map 1.
    Skeleton().draw(painter, SchemaView(100, 100, 100), false);
    EXPECT_EQ(painter.calls, concat({generalFrameCalls, map2Calls, selectedMap1Calls}));
}

TEST_F(SchemaDrawTest, DiagonalOnlyForTheSelectedFrameWithRotDil) {
    RecordingPainter painter;
    Skeleton().draw(painter, SchemaView(100, 100, 100), true);
    Calls selected = selectedMap1Calls;
    // Index 4 is just after the second colour is set, so the diagonal takes that colour. It runs
    // from the centre to the corner where the second pair of sides meets.
    selected.insert(selected.begin() + 4, "line 75 100 75 150");
    EXPECT_EQ(painter.calls, concat({generalFrameCalls, map2Calls, selected}));
}

TEST_F(SchemaDrawTest, SelectedGeneralFrameIsWhiteAndRedOnTop) {
    RecordingPainter painter;
    Skeleton s;
    s.selectedFunction = 0;
    s.draw(painter, SchemaView(100, 100, 100), false);
    // Three frames of 8 calls: map 1 at 0 to 7, map 2 at 8 to 15 and the general frame at 16 to
    // 23.
    ASSERT_EQ(painter.calls.size(), 24u);
    EXPECT_EQ(painter.calls[0], "color 39");
    EXPECT_EQ(painter.calls[3], "color 216");
    EXPECT_EQ(painter.calls[8], "color 39");
    EXPECT_EQ(painter.calls[11], "color 216");
    Calls last(painter.calls.begin() + 16, painter.calls.end());
    Calls expected = generalFrameCalls;
    expected[0] = "color 255";
    expected[3] = "color 88";
    EXPECT_EQ(last, expected);
}

TEST_F(SchemaDrawTest, OrientationReversingMapsGetAMinusMark) {
    RecordingPainter painter;
    Skeleton("triangle")
        .functions[1]
        .drawFrame(painter, SchemaView(0, 0, 100), false, false, false);
    // The determinant is 0.5 * -0.5 - 0.5 * 0.5 = -0.5, so the upright stroke of the plus is left
    // out and 7 calls remain. The centre is at pixel x = -25, hence -28 to -22.
    ASSERT_EQ(painter.calls.size(), 7u);
    EXPECT_EQ(painter.calls.back(), "line -28 0 -22 0");

    RecordingPainter collapsed;
    // A determinant of zero still gets the plus; the corners all fall on the centre pixel (5, -5).
    Function(0, 0, 0, 0, 0.5f, 0.5f).drawFrame(collapsed, SchemaView(0, 0, 10), true, false, true);
    EXPECT_EQ(collapsed.calls,
              (Calls{"color 95", "line 5 -5 5 -5", "line 5 -5 5 -5", "color 88", "line 5 -5 5 -5",
                     "line 5 -5 5 -5", "line 5 -5 5 -5", "line 2 -5 8 -5", "line 5 -8 5 -2"}));
}

TEST_F(SchemaDrawTest, ViewScaleFollowsTheSystemType) {
    struct Case {
        SystemType type;
        float scale;
    };
    // The size covers 1 unit in a linear system, pi units in the sinusoidal one and 2 units in the
    // others, so 300 pixels give 150 per unit there.
    const Case cases[] = {{SystemType::linear, 300},
                          {SystemType::sinusoidal, 300 / std::numbers::pi_v<float>},
                          {SystemType::juliaLinear, 150},
                          {SystemType::formula, 150}};
    for (const Case& k : cases) {
        systemType = k.type;
        SchemaView view(10, 20, 300);
        EXPECT_FLOAT_EQ(view.scale, k.scale) << int(k.type);
        EXPECT_EQ(view.originX, 10);
        EXPECT_EQ(view.originY, 20);
    }
}

TEST_F(SchemaDrawTest, PixelsTruncateTowardZeroAndYGrowsDownwards) {
    SchemaView view(0, 0, 10);
    // -0.05 * 10 = -0.5 becomes 0, where rounding down would give -1.
    EXPECT_EQ(view.pixelX(-0.05f), 0);
    EXPECT_EQ(view.pixelX(-0.15f), -1);
    EXPECT_EQ(view.pixelY(0.15f), -1);
    // The second argument is an offset in pixels: 1.5 truncates to 1, and 3 more make 4.
    EXPECT_EQ(view.pixelY(-0.15f, 3), 4);
    // NaN has no integer value, so INT_MIN stands for it. The offset must not be added to that
    // result, since INT_MIN - 3 would overflow.
    EXPECT_EQ(view.pixelX(NAN, -3), INT_MIN);
    EXPECT_FLOAT_EQ(view.skeletonX(25), 2.5f);
    EXPECT_FLOAT_EQ(view.skeletonY(25), -2.5f);
}

TEST_F(SchemaDrawTest, CoordinatesAreSixLinesFourteenPixelsApart) {
    RecordingPainter painter;
    // Line k starts at y = 7 + 14k, which puts the sixth at 77. Six decimals are written, so 1e-7
    // shows as 0.000000.
    Function(0.5f, -1, 0.25f, 2, -0.125f, 1e-7f).drawCoordinates(painter, 5, 7);
    EXPECT_EQ(painter.calls, (Calls{"text x1 = 0.500000 @5,7", "text y1 = -1.000000 @5,21",
                                    "text x2 = 0.250000 @5,35", "text y2 = 2.000000 @5,49",
                                    "text xc = -0.125000 @5,63", "text yc = 0.000000 @5,77"}));
}

// A map that does not contract is drawn dashed, in red when not selected; only in a linear
// system, where it keeps the attractor from being bounded.
TEST_F(SchemaDrawTest, MapsThatDoNotContractAreDrawnAsAWarning) {
    Skeleton s;
    s.functions[2] = Function(0, 1, -1, 0, 0.25f, 0); // a quarter turn: stretch exactly 1
    const SchemaView view(100, 100, 100);
    for (SystemType type : {SystemType::linear, SystemType::sinusoidal}) {
        systemType = type;
        RecordingPainter painter;
        s.draw(painter, view, false);
        const Calls& c = painter.calls;
        const bool linear = type == SystemType::linear;
        EXPECT_EQ(std::count(c.begin(), c.end(), "dashes"), linear ? 1 : 0);
        EXPECT_EQ(std::count(c.begin(), c.end(), "color 72"), linear ? 1 : 0);
        if (linear) {
            // The stretch from dashes to solid must hold one whole frame: four sides and the two
            // strokes of the plus. Without the solid call, later frames would be dashed too.
            auto on = std::find(c.begin(), c.end(), "dashes");
            auto off = std::find(c.begin(), c.end(), "solid");
            ASSERT_NE(off, c.end());
            EXPECT_EQ(std::count(on, off, std::string("color 88")), 1) << "red second colour";
            EXPECT_EQ(std::count_if(on, off, [](const std::string& x) { return x[0] == 'l'; }), 6);
        }
    }
    s.selectedFunction = 2;
    systemType = SystemType::linear;
    RecordingPainter selected;
    s.draw(selected, view, false);
    const Calls& c = selected.calls;
    auto on = std::find(c.begin(), c.end(), "dashes");
    ASSERT_NE(on, c.end());
    // The dash style is set before the first colour, so the next entry is that colour.
    EXPECT_EQ(*(on + 1), "color 95") << "the selected map keeps its highlight";
}

TEST(SchemaGauge, SingularValueAndDeterminantLine) {
    RecordingPainter painter;
    // The columns (0.5, 0.5) and (0.5, -0.5) are perpendicular and of equal length, so the
    // singular value is sqrt(0.5) = 0.707107. The determinant is -0.5 and is shown without its
    // sign.
    Function(0.5f, 0.5f, 0.5f, -0.5f, 0, 0).drawGauge(painter, 2, 300);
    EXPECT_EQ(painter.calls, Calls{"text \u03c3 = 0.707107   |det| = 0.500000 @2,300"});
}
