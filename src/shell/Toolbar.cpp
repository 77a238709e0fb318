/*
 * Builds the row of picture buttons from a fixed table. Each table row gives a position, a
 * tooltip, a picture and the command to call, and create turns the rows into FLTK buttons that
 * dress gives a common look. The light button at the end stands outside the table because it has
 * its own width and passes no data to its command.
 */
#include "Toolbar.h"

#include "Translate.h"
#include "commands/ColorCommands.h"
#include "commands/FileCommands.h"
#include "commands/FunctionCommands.h"
#include "commands/SkeletonCommands.h"
#include "commands/ToolbarCommands.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Pixmap.H>

#include <cstdint>

#include "pixmaps/color.xpm"
#include "pixmaps/color_map.xpm"
#include "pixmaps/enlarge.xpm"
#include "pixmaps/fast_save.xpm"
#include "pixmaps/next.xpm"
#include "pixmaps/open.xpm"
#include "pixmaps/parameters.xpm"
#include "pixmaps/previous.xpm"
#include "pixmaps/random.xpm"
#include "pixmaps/rot_dil.xpm"
#include "pixmaps/save_png.xpm"

namespace {
struct ToolButton {
    int x;
    const char* tooltip;
    const char* const* picture;
    Fl_Callback* command;
    std::intptr_t data;
};

// The x values place buttons 25 pixels wide: a step of 26 leaves one pixel inside a cluster, and a
// step of 35 leaves ten between clusters, as from 52 to 87. N_ only marks the tooltips for the
// message catalogue; dress translates them when the buttons are made.
const ToolButton buttons[] = {
    {0, N_("Open"), open_xpm, FileCommands::open, 0},
    {26, N_("Save PNG"), save_png_xpm, FileCommands::saveImage, 3},
    {52, N_("Fast save"), fast_save_xpm, FileCommands::fastSave, 0},
    {87, N_("Parameters"), parameters_xpm, FileCommands::editParameters, 0},
    {122, N_("Color / B&W"), color_xpm, ColorCommands::colorOrGray, 0},
    {148, N_("Open Color Map"), color_map_xpm, ColorCommands::openColorMap, 0},
    {183, N_("Random"), random_xpm, SkeletonCommands::random, 0},
    {218, N_("Previous function"), previous_xpm, FunctionCommands::previous, 0},
    {244, N_("Next function"), next_xpm, FunctionCommands::next, 0},
    {279, N_("Enlarge"), enlarge_xpm, ToolbarCommands::enlarge, 0},
};

constexpr int kTop = 31;
constexpr int kSide = 25;

void dress(Fl_Button& button, const char* tooltip, const char* const* picture) {
    button.box(FL_PLASTIC_UP_BOX);
    button.clear_visible_focus();
    button.image(new Fl_Pixmap(picture));
    button.tooltip(_(tooltip));
}
} // namespace

Fl_Group* Toolbar::create(int width) {
    Fl_Group* group = new Fl_Group(0, 30, width, 27);
    for (const ToolButton& entry : buttons) {
        Fl_Button* button = new Fl_Button(entry.x, kTop, kSide, kSide);
        dress(*button, entry.tooltip, entry.picture);
        // The integer travels inside the callback's pointer argument and is never an address to
        // read from.
        button->callback(entry.command, reinterpret_cast<void*>(entry.data));
    }
    Fl_Light_Button* rotDil = new Fl_Light_Button(314, kTop, 45, kSide);
    dress(*rotDil, N_("Rot/Dil"), rot_dil_xpm);
    rotDil->callback(ToolbarCommands::rotDil);
    // With no resizable child the buttons keep their size and place when the group is stretched.
    group->resizable(nullptr);
    group->end();
    return group;
}
