/*
 * Menu callbacks that change the colours and then ask for a new calculation. Loading a map goes
 * through RunRules::reset, which returns to editing, while the other two only set restartRequested
 * and assign no mode here.
 */
#include "ColorCommands.h"

#include "Alert.h"
#include "Globals.h"
#include "IS.h"
#include "Image.h"
#include "PovRayColorMap.h"
#include "RunRules.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_File_Chooser.H>

#include <cstdint>
#include <string>

void ColorCommands::openColorMap(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Open Color Map (pov-ray format)"), "*.map", "*.map");
    if (!chosen)
        return;
    // The chooser returns a pointer into storage it reuses, so the name is copied before anything
    // else can open a dialog.
    std::string file = chosen;
    std::string text = IS::readFile(file);
    // Fewer than two stops would colour every point black: the map in force stays.
    if (IS::between(text, "color_map {", "}").empty() || PovRayColorMap::read(text).size() < 2) {
        Alert::show(_("Failed to open \"%s\"."), file.c_str());
        return;
    }
    Image::readColorMap(text);
    RunRules::reset(*mainWindow);
}

void ColorCommands::colorOrGray(Fl_Widget*, void*) {
    mainWindow->setColorMode(!mainWindow->colorMode);
    mainWindow->restartRequested = true;
}

void ColorCommands::builtInMap(Fl_Widget*, void* data) {
    Torva& window = *mainWindow;
    if (!window.colorMode)
        window.setColorMode(true);
    // The menu item's user-data pointer carries the map number itself, not an address.
    Image::setColorMap(static_cast<int>(reinterpret_cast<std::intptr_t>(data)));
    window.restartRequested = true;
}
