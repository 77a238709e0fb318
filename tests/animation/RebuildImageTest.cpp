/*
 * Checks which size the main window's image gets when it is rebuilt. During a still PNG rendering,
 * a switch of colour or density model must keep the 800 x 600 picture and its scrolled view; in
 * the other modes tried here the image falls back to the 600 x 450 window. The tests share one
 * window, so SetUp and TearDown put its mode, flags and image back around each of them.
 */
#include "Engine.h"
#include "Image.h"
#include "ImagePseudoDensity.h"
#include "ParametersDialog.h"
#include "Torva.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 600 x 450 main window (never shown) rendering an 800 x 600 still picture whose view was
// scrolled, as the space bar would find it.
class RebuildImageTest : public ::testing::Test {
protected:
    static Torva& window() {
        // Built on first use and kept until the program ends, so whatever a test changes in it is
        // seen by the next.
        static Torva* main = new Torva(0, 57, 600, 450);
        return *main;
    }
    void SetUp() override {
        Torva& w = window();
        w.mode = Engine::renderingPng;
        w.colorMode = false;
        w.trueDensity = true;
        w.setImage(800, 600, 600, 450, -1);
        w.image->moveView(40, -20);
        // Recorded after the move, so the tests compare with the offset the image really reached.
        viewOffset = w.image->viewOffset;
    }
    void TearDown() override {
        Torva& w = window();
        w.mode = Engine::editing;
        w.colorMode = false;
        w.trueDensity = true;
        w.setImage(600, 450, -1, -1, -1);
    }
    void expectRenderingImage(bool color) const {
        // Fetched from the window anew, since a switch can put another image object there.
        const Image& image = *window().image;
        EXPECT_EQ(image.width, 800);
        EXPECT_EQ(image.height, 600);
        EXPECT_EQ(image.viewWidth, 600);
        EXPECT_EQ(image.viewHeight, 450);
        EXPECT_EQ(image.viewOffset, viewOffset) << "the view stays where it was scrolled";
        EXPECT_EQ(image.color, color);
    }

    int viewOffset = 0;
};

TEST_F(RebuildImageTest, ColourSwitchDuringAStillRenderingKeepsItsSize) {
    window().setColorMode(true);
    expectRenderingImage(true);
    window().setColorMode(false);
    expectRenderingImage(false);
}

TEST_F(RebuildImageTest, DensityModelSwitchDuringAStillRenderingKeepsItsSize) {
    Torva& w = window();
    Fl_Group& group = *static_cast<Fl_Group*>(ParametersDialog::create(w)->child(0));
    // Found by position: a widget inserted before it in the dialog shifts the index, and the
    // unchecked cast would not notice.
    auto& density = static_cast<Fl_Button&>(*group.child(18));
    density.value(0);
    // In FLTK, setting value does not run the callback, so it is called by hand.
    density.do_callback();
    ASSERT_FALSE(w.trueDensity);
    EXPECT_NE(dynamic_cast<ImagePseudoDensity*>(w.image), nullptr);
    expectRenderingImage(false);
    // TearDown resets the window's flag but not this button.
    density.value(1);
    density.do_callback();
}

TEST_F(RebuildImageTest, OutsideAStillRenderingTheImageTakesTheWindowSize) {
    for (int mode : {Engine::editing, Engine::enlarged, Engine::animation, Engine::renderingMng}) {
        Torva& w = window();
        // Each pass starts again from 800 x 600, so the result of the previous mode cannot satisfy
        // the checks.
        w.setImage(800, 600, 600, 450, -1);
        w.mode = mode;
        w.rebuildImage();
        EXPECT_EQ(w.image->width, 600) << "mode " << mode;
        EXPECT_EQ(w.image->height, 450) << "mode " << mode;
        EXPECT_FALSE(w.image->scrolled);
    }
}

} // namespace
