/*
 * Drives the parameters dialog without showing it, by setting a widget's value and calling its
 * callback, then looks at what changed in the main window and in the image settings. One main
 * window and one dialog serve all the tests, so a value changed by one test is still there in the
 * next. Some tests therefore put the starting state back at their end, and the static image
 * settings are reset after each test.
 */
#include "ParametersDialog.h"
#include "ImageDensity.h"
#include "ImageGray.h"
#include "ImagePseudoDensity.h"
#include "Torva.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

namespace {

// Positions of the dialog's widgets in its group, in creation order.
enum Widget {
    schemaSize = 1,
    imageWidth = 7,
    framesPerCycle = 15,
    density = 18,
    pseudoLabel = 19,
    pseudoSlider = 20,
    byInterval = 27,
    intervalSlider = 28,
    byCount = 29,
    pointsPerFrame = 30,
    calibrate = 31,
    blackWhite = 32,
    transparency = 33,
};

// The dialog is built once for one main window, as in the program; the widgets are driven the
// way the toolkit does when the user changes them. Nothing here needs a display.
class ParametersDialogTest : public ::testing::Test {
protected:
    // Created on first use and never deleted, because the dialog built for it stays in use until
    // the process ends.
    static Torva& main() {
        static Torva* window = new Torva(0, 57, 600, 450);
        return *window;
    }
    // Returns the first child of the dialog window, the group that holds the widgets. The cast is
    // unchecked and relies on that order.
    static Fl_Group& group() {
        return *static_cast<Fl_Group*>(ParametersDialog::create(main())->child(0));
    }
    // Callers cast the result to a concrete widget class without a check, so the enum values must
    // follow any change in the creation order.
    static Fl_Widget& widget(Widget w) { return *group().child(w); }

    // Background and transparency are static members of ImageGray, so without this reset they
    // would carry over into later tests.
    void TearDown() override {
        ImageGray::setBlackBackground(true);
        ImageGray::transparency = Transparency::none;
    }
};

TEST_F(ParametersDialogTest, BuiltOnceWithItsWidgets) {
    Fl_Window* window = ParametersDialog::create(main());
    EXPECT_EQ(ParametersDialog::create(main()), window);
    EXPECT_EQ(window->w(), 360);
    EXPECT_EQ(window->h(), 505);
    EXPECT_STREQ(window->label(), "Parameters");
    // The widgets take the positions 0 to 33, which leaves 34 for the box checked on the next
    // line.
    EXPECT_EQ(group().children(), 35) << "34 widgets and the resizable box";
    EXPECT_EQ(group().resizable(), group().child(34));
}

// Setting value() from code does not run the callback, hence the explicit call. With 1 neither the
// count nor the mode changes, while 2 is stored, puts the engine back into editing mode and asks
// for a restart.
TEST_F(ParametersDialogTest, FramesPerCycleBelowTwoIsIgnored) {
    Torva& m = main();
    auto& input = static_cast<Fl_Value_Input&>(widget(framesPerCycle));
    m.mode = Engine::enlarged;
    m.framesPerCycle = 50;
    input.value(1);
    input.do_callback();
    EXPECT_EQ(m.framesPerCycle, 50);
    EXPECT_EQ(m.mode, Engine::enlarged);
    input.value(2);
    input.do_callback();
    EXPECT_EQ(m.framesPerCycle, 2) << "accepted below the field's range";
    EXPECT_EQ(m.mode, Engine::editing);
    EXPECT_TRUE(m.restartRequested);
}

TEST_F(ParametersDialogTest, FrameBudgetSwitchesWhichControlsAreActive) {
    Torva& m = main();
    ASSERT_TRUE(m.clockNumber);
    EXPECT_TRUE(widget(intervalSlider).active());
    EXPECT_FALSE(widget(pointsPerFrame).active());
    EXPECT_FALSE(widget(calibrate).active());
    // A real click on a radio button also releases the others in its group; setonly() does that
    // part, and do_callback() then runs the action.
    static_cast<Fl_Button&>(widget(byCount)).setonly();
    widget(byCount).do_callback();
    EXPECT_FALSE(m.clockNumber);
    EXPECT_FALSE(widget(intervalSlider).active());
    EXPECT_TRUE(widget(pointsPerFrame).active());
    EXPECT_TRUE(widget(calibrate).active());
    EXPECT_EQ(static_cast<Fl_Button&>(widget(byInterval)).value(), 0);
    // Going back to the interval checks the other direction and also restores the state that the
    // test asserts at its start.
    static_cast<Fl_Button&>(widget(byInterval)).setonly();
    widget(byInterval).do_callback();
    EXPECT_TRUE(m.clockNumber);
    EXPECT_TRUE(widget(intervalSlider).active());
}

// The callback flips the density mode itself and sets the button to match, since do_callback()
// alone does not toggle a button. The casts show that the main image and the preview are both
// replaced, and the second press restores true density.
TEST_F(ParametersDialogTest, DensityButtonRebuildsBothImages) {
    Torva& m = main();
    ASSERT_TRUE(m.trueDensity);
    EXPECT_FALSE(widget(pseudoSlider).active());
    EXPECT_FALSE(widget(pseudoLabel).active());
    widget(density).do_callback();
    EXPECT_FALSE(m.trueDensity);
    EXPECT_EQ(static_cast<Fl_Button&>(widget(density)).value(), 0);
    EXPECT_NE(dynamic_cast<ImagePseudoDensity*>(m.image), nullptr);
    EXPECT_NE(dynamic_cast<ImagePseudoDensity*>(m.preview), nullptr);
    EXPECT_EQ(m.preview->width, 240);
    EXPECT_TRUE(widget(pseudoSlider).active());
    widget(density).do_callback();
    EXPECT_TRUE(m.trueDensity);
    EXPECT_NE(dynamic_cast<ImageDensity*>(m.image), nullptr);
    EXPECT_NE(dynamic_cast<ImageDensity*>(m.preview), nullptr);
    EXPECT_FALSE(widget(pseudoSlider).active());
}

TEST_F(ParametersDialogTest, BlackWhiteShowsDownForAWhiteBackground) {
    auto& button = static_cast<Fl_Button&>(widget(blackWhite));
    // Other tests may have left a restart request in the shared window, so it is cleared to make
    // the later check meaningful.
    main().restartRequested = false;
    button.do_callback();
    EXPECT_FALSE(ImageGray::blackBackground);
    EXPECT_EQ(ImageGray::background, 255);
    EXPECT_EQ(button.value(), 1);
    EXPECT_TRUE(main().restartRequested);
    button.do_callback();
    EXPECT_TRUE(ImageGray::blackBackground);
    EXPECT_EQ(button.value(), 0);
}

TEST_F(ParametersDialogTest, TransparencyChoice) {
    auto& choice = static_cast<Fl_Choice&>(widget(transparency));
    const Transparency expected[] = {Transparency::none, Transparency::oneColor,
                                     Transparency::alpha};
    // The order makes each choice a real change, and alpha is reached from two different earlier
    // settings.
    for (int item : {2, 1, 0, 2}) {
        choice.value(item);
        choice.do_callback();
        EXPECT_EQ(ImageGray::transparency, expected[item]) << item;
    }
}

// A slider at 0 is stored as 0.01, so the scale of the schema stays above zero; 0.5 is stored
// unchanged.
TEST_F(ParametersDialogTest, SchemaSizeZeroKeepsAScale) {
    auto& slider = static_cast<Fl_Valuator&>(widget(schemaSize));
    slider.value(0);
    slider.do_callback();
    EXPECT_FLOAT_EQ(main().closeEdge, 0.01f);
    EXPECT_GT(main().schemaView.scale, 0);
    slider.value(0.5);
    slider.do_callback();
    EXPECT_FLOAT_EQ(main().closeEdge, 0.5f);
}

TEST_F(ParametersDialogTest, SizeInRangeIsApplied) {
    auto& input = static_cast<Fl_Input&>(widget(imageWidth));
    input.value("15000");
    input.do_callback();
    EXPECT_EQ(main().imageSavedWidth, 15000);
    // Puts a moderate width back in the shared window.
    main().imageSavedWidth = 800;
}

} // namespace
