/*
 * Checks how the main window keeps its images, its schema view and the system menu in step with
 * size and settings. The setters and resize are called directly on a window that is never shown,
 * and the tests then read the derived sizes and the restart flag. The menu test builds its own
 * window and menu bar, because loading parameters has to move the radio mark there.
 */
#include "MenuTable.h"
#include "SystemText.h"
#include "TorvaFixture.h"

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>

using TorvaWindow = TorvaFixture;

TEST_F(TorvaWindow, SchemaPlacedAtTheRightOfALandscapeWindow) {
    // The schema is centred in a square of the window's height at the right edge: 600 - 450 / 2 =
    // 375. The scale is the close edge times the shorter side, 0.6 * 450 = 270, and 0.5 gives 225.
    EXPECT_FLOAT_EQ(window->schemaView.originX, 375);
    EXPECT_FLOAT_EQ(window->schemaView.originY, 225);
    EXPECT_FLOAT_EQ(window->schemaView.scale, 270);
    window->setCloseEdge(0.5f);
    EXPECT_FLOAT_EQ(window->schemaView.scale, 225);
    EXPECT_TRUE(window->restartRequested);
}

TEST_F(TorvaWindow, ResizeRebuildsTheImagesOnlyForANewSize) {
    // Cleared first, so that a later true can only come from resize.
    window->restartRequested = false;
    Image* image = window->image;
    Image* preview = window->preview;
    window->resize(40, 90, 600, 450);
    EXPECT_EQ(window->image, image);
    EXPECT_EQ(window->preview, preview);
    EXPECT_EQ(window->x(), 0) << "a pure move is ignored";
    EXPECT_FALSE(window->restartRequested);

    window->resize(0, 57, 450, 600);
    EXPECT_TRUE(window->restartRequested);
    EXPECT_EQ(window->image->width, 450);
    EXPECT_EQ(window->image->height, 600);
    // The preview is 0.4 of the new size, 180 x 240. In a portrait window the schema moves to the
    // bottom: 600 - 450 / 2 = 375.
    EXPECT_EQ(window->preview->width, 180);
    EXPECT_EQ(window->preview->height, 240);
    EXPECT_FLOAT_EQ(window->schemaView.originX, 225);
    EXPECT_FLOAT_EQ(window->schemaView.originY, 375);
}

TEST_F(TorvaWindow, PreviewNeverLosesItsLastPixel) {
    // 0.001 of 600 x 450 is less than one pixel each way, so both sides are raised to 1.
    window->setPreviewSize(0.001f);
    EXPECT_EQ(window->preview->width, 1);
    EXPECT_EQ(window->preview->height, 1);
}

TEST_F(TorvaWindow, ColorModeRebuildsBothImages) {
    window->setColorMode(true);
    EXPECT_TRUE(window->image->color);
    EXPECT_TRUE(window->preview->color);
    window->setColorMode(false);
    EXPECT_FALSE(window->preview->color);
}

// The system items of the Function menu follow the system type read from a parameter file.
TEST(TorvaMenu, SystemTypeMarkedAfterLoadingParameters) {
    Fl_Window top(600, 507);
    Fl_Menu_Bar bar(0, 0, 600, 30);
    MenuTable::install(bar);
    Torva window(0, 57, 600, 450);
    // Widgets made until here become children of the window; end stops later ones from joining it.
    top.end();

    systemType = SystemType::formula;
    std::string text = "<parameters>" + systemText(0) + "</parameters>";
    // Back to linear after the text was made, so the formula type found below must come from
    // loading.
    systemType = SystemType::linear;
    window.loadParameters(text);
    EXPECT_EQ(systemType, SystemType::formula);
    int marked = 0;
    for (int i = 0; i < bar.size(); ++i) {
        const Fl_Menu_Item& item = bar.menu()[i];
        // The bar's array also contains entries without text that end the submenus; they and the
        // ordinary items are skipped.
        if (!item.text || !(item.flags & FL_MENU_RADIO))
            continue;
        bool on = item.flags & FL_MENU_VALUE;
        marked += on;
        EXPECT_EQ(on, item.argument() == 3) << item.text;
        if (item.argument() == 3) {
            EXPECT_TRUE(item.flags & FL_MENU_DIVIDER) << "Formulas keeps its divider";
        }
    }
    EXPECT_EQ(marked, 1);
    EXPECT_FLOAT_EQ(window.schemaView.scale, 135) << "half the base scale for formulas";
    // No fixture restores the program-wide type here, so the test does it itself.
    systemType = SystemType::linear;
}
