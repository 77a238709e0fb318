/*
 * Keeps the whole menu in one static FLTK table and hands it to the menu bar. Picking an item runs
 * its callback in one of the command classes, with the item's data telling apart items that share
 * a callback. Labels are only marked with N_ in the table; the first install replaces them in
 * place by their translations. items returns that same table, so before the first install it shows
 * the labels untranslated, and changes made through it affect the entries the bar uses.
 */
#include "MenuTable.h"

#include "Translate.h"
#include "commands/AnimationCommands.h"
#include "commands/ColorCommands.h"
#include "commands/EditCommands.h"
#include "commands/FileCommands.h"
#include "commands/FunctionCommands.h"
#include "commands/HelpCommands.h"
#include "commands/SkeletonCommands.h"

#include <FL/Fl_Menu_Bar.H>

#include <cstdint>
#include <cstring>
#include <string>

namespace {
// FLTK hands a callback one void*, so the small number travels in the pointer value itself. It
// points at nothing and must not be dereferenced or freed; the callback has to convert it back to
// an integer.
void* data(std::intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Serves the "Maps:" heading, which can be picked but has nothing to do. With a null callback FLTK
// would run the menu bar's own callback instead.
void nothing(Fl_Widget*, void*) {}

// The label that names black and white: its ampersand is text, while the letter after it stays
// the access letter ("&&" shows an ampersand, the next "&" marks the letter).
const char* const blackAndWhiteLabel = N_("Color / B&W");

// Puts "&&" before an ampersand that is followed by a character other than another ampersand, and
// copies the rest. "Color / B&W" becomes "Color / B&&&W", which FLTK draws as "Color / B&W" with W
// as the access letter. The result lives in one static string that the next call overwrites, so
// only one label at a time can use it.
const char* shownAsWritten(const char* label) {
    static std::string shown;
    shown.clear();
    for (const char* c = label; *c; ++c) {
        if (*c == '&' && c[1] && c[1] != '&')
            shown += "&&";
        shown += *c;
    }
    return shown.c_str();
}

// An FL_SUBMENU entry opens a menu and the next entry with null text closes it; the extra one at
// the end closes the bar. Dropping a closing entry would run two menus together. The data numbers
// belong to the callback, not to the row order: "Save PNG" passes 3 and "Save PGM" 0, so a row
// that moves keeps its number. FLTK treats adjacent FL_MENU_RADIO items as one group, so the four
// system types must stay together; "Linear" starts out selected. Undo and Redo start out inactive.
// The table is not const because install rewrites its labels.
Fl_Menu_Item table[] = {
    {N_("&File"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("&Open"), FL_CTRL + 'o', FileCommands::open, nullptr, 0, 0, 0, 0, 0},
    {N_("&Save"), FL_CTRL + 's', FileCommands::save, nullptr, 0, 0, 0, 0, 0},
    {N_("&Export to Fractint"), 0, FileCommands::exportFractint, nullptr, 0, 0, 0, 0, 0},
    {N_("Import Fractint"), 0, FileCommands::importFractint, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Set Fast Save Directory"), 0, FileCommands::setFastSaveDirectory, nullptr, 0, 0, 0, 0, 0},
    {N_("Fast Save"), 'f', FileCommands::fastSave, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Save PNG"), 0, FileCommands::saveImage, data(3), 0, 0, 0, 0, 0},
    {N_("Save PGM"), 0, FileCommands::saveImage, data(0), 0, 0, 0, 0, 0},
    {N_("Save BMP bitmap"), 0, FileCommands::saveImage, data(1), 0, 0, 0, 0, 0},
    {N_("Save BMP gray"), 0, FileCommands::saveImage, data(2), FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Edit &Paramaters"), 'p', FileCommands::editParameters, nullptr, 0, 0, 0, 0, 0},
    {N_("Open Paramaters"), 0, FileCommands::openParameters, nullptr, 0, 0, 0, 0, 0},
    {N_("Sa&ve parameters"), 0, FileCommands::saveParameters, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Quit"), FL_CTRL + 'q', FileCommands::quit, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

    {N_("&Skeleton"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("&New"), FL_CTRL + 'n', SkeletonCommands::newSkeleton, nullptr, 0, 0, 0, 0, 0},
    {N_("&Random"), 'h', SkeletonCommands::random, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Dimension"), FL_CTRL + 'd', SkeletonCommands::dimension, nullptr, 0, 0, 0, 0, 0},
    {N_("&Coordinates"), 0, SkeletonCommands::coordinates, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("out Memory1"), '1', SkeletonCommands::outMemory, data(1), 0, 0, 0, 0, 0},
    {N_("out Memory2"), '2', SkeletonCommands::outMemory, data(2), 0, 0, 0, 0, 0},
    {N_("out Memory3"), '3', SkeletonCommands::outMemory, data(3), 0, 0, 0, 0, 0},
    {N_("out Memory4"), '4', SkeletonCommands::outMemory, data(4), FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("in Memory1"), '5', SkeletonCommands::inMemory, data(1), 0, 0, 0, 0, 0},
    {N_("in Memory2"), '6', SkeletonCommands::inMemory, data(2), 0, 0, 0, 0, 0},
    {N_("in Memory3"), '7', SkeletonCommands::inMemory, data(3), 0, 0, 0, 0, 0},
    {N_("in Memory4"), '8', SkeletonCommands::inMemory, data(4), FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Undo"), FL_CTRL + 'z', EditCommands::undo, nullptr, FL_MENU_INACTIVE, 0, 0, 0, 0},
    {N_("Redo"), FL_CTRL + FL_SHIFT + 'z', EditCommands::redo, nullptr, FL_MENU_INACTIVE, 0, 0, 0,
     0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

    {N_("&Function"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("Pre&vious"), 'v', FunctionCommands::previous, nullptr, 0, 0, 0, 0, 0},
    {N_("&Next"), 'n', FunctionCommands::next, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Cut"), FL_CTRL + 'x', FunctionCommands::cut, nullptr, 0, 0, 0, 0, 0},
    {N_("C&opy"), FL_CTRL + 'c', FunctionCommands::copy, nullptr, 0, 0, 0, 0, 0},
    {N_("&Paste"), FL_CTRL + 'v', FunctionCommands::paste, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Reshape"), 's', FunctionCommands::reshape, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Linear"), 0, FunctionCommands::systemType, data(0), FL_MENU_RADIO | FL_MENU_VALUE, 0, 0,
     0, 0},
    {N_("&Sinusoidal"), 0, FunctionCommands::systemType, data(1), FL_MENU_RADIO, 0, 0, 0, 0},
    {N_("&Julia"), 0, FunctionCommands::systemType, data(2), FL_MENU_RADIO, 0, 0, 0, 0},
    {N_("&Formulas"), 0, FunctionCommands::systemType, data(3), FL_MENU_RADIO | FL_MENU_DIVIDER, 0,
     0, 0, 0},
    {N_("&Edit Formulas"), 0, FunctionCommands::editFormulas, nullptr, 0, 0, 0, 0, 0},
    {N_("Edit Coefficients"), 0, FunctionCommands::editCoefficients, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

    {N_("&Color"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("Open Color Map"), 0, ColorCommands::openColorMap, nullptr, 0, 0, 0, 0, 0},
    {blackAndWhiteLabel, 0, ColorCommands::colorOrGray, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Maps:"), 0, nothing, nullptr, 0, 0, 0, 0, 0},
    {N_("Autumn"), 0, ColorCommands::builtInMap, data(0), 0, 0, 0, 0, 0},
    {N_("Fast"), 0, ColorCommands::builtInMap, data(-1), 0, 0, 0, 0, 0},
    {N_("CMY"), 0, ColorCommands::builtInMap, data(1), 0, 0, 0, 0, 0},
    {N_("RGB"), 0, ColorCommands::builtInMap, data(2), 0, 0, 0, 0, 0},
    {N_("Light CMY"), 0, ColorCommands::builtInMap, data(3), 0, 0, 0, 0, 0},
    {N_("Dark"), 0, ColorCommands::builtInMap, data(4), 0, 0, 0, 0, 0},
    {N_("Rich"), 0, ColorCommands::builtInMap, data(5), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

    {N_("&Animation"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("&Zoom"), 'z', AnimationCommands::zoom, nullptr, 0, 0, 0, 0, 0},
    {N_("&Transition: Mem1 <-> Mem2"), 't', AnimationCommands::transition, nullptr, 0, 0, 0, 0, 0},
    {N_("&Rotation"), 'r', AnimationCommands::rotation, nullptr, 0, 0, 0, 0, 0},
    {N_("&Stop"), ' ', AnimationCommands::stop, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Save Zoom as MNG"), 0, AnimationCommands::saveAnimation, data(0), 0, 0, 0, 0, 0},
    {N_("Save Transition as MNG"), 0, AnimationCommands::saveAnimation, data(1), 0, 0, 0, 0, 0},
    {N_("Save Rotation as MNG"), 0, AnimationCommands::saveAnimation, data(2), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

    {N_("&Help"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("Docu&mentation"), FL_F + 1, HelpCommands::documentation, nullptr, 0, 0, 0, 0, 0},
    {N_("&Demo"), 0, HelpCommands::demo, nullptr, 0, 0, 0, 0, 0},
    {N_("&About"), 0, HelpCommands::about, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},

    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
};
} // namespace

Fl_Menu_Item* MenuTable::items() {
    return table;
}

void MenuTable::install(Fl_Menu_Bar& bar) {
    // The labels are changed in place, so a second pass would look up text already translated and
    // double the ampersands of the black and white label again. Later calls only attach the table.
    static bool translated = false;
    if (!translated) {
        for (Fl_Menu_Item& item : table) {
            // Closing entries have no text, and must keep it null to go on marking the end of
            // their menus.
            if (!item.text)
                continue;
            // Compared before the translation replaces the text, as the translated label need no
            // longer match.
            const bool literal = std::strcmp(item.text, blackAndWhiteLabel) == 0;
            // The item stores only the pointer, so the translated string has to stay valid as long
            // as the menu is used.
            item.text = _(item.text);
            if (literal)
                item.text = shownAsWritten(item.text);
        }
        translated = true;
    }
    // FLTK keeps a pointer to the table rather than a copy, which is why the table has static
    // storage.
    bar.menu(table);
}
