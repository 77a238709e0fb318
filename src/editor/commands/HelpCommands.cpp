/*
 * Callbacks that show the help file, start the demo and show the version.
 */
#include "HelpCommands.h"

#include "Alert.h"
#include "Demo.h"
#include "Globals.h"
#include "Version.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_Help_Dialog.H>

void HelpCommands::documentation(Fl_Widget*, void*) {
    // Created on the heap because show() returns at once and the window must outlive this
    // callback.
    auto* viewer = new Fl_Help_Dialog();
    viewer->load(helpFile.c_str());
    viewer->show();
}

void HelpCommands::demo(Fl_Widget*, void*) {
    // The mode is set before Demo::run starts.
    mainWindow->mode = Engine::demo;
    Demo::run(*mainWindow);
}

void HelpCommands::about(Fl_Widget*, void*) {
    Alert::message(_("Torva %s\nExploring, rendering and animating IFS fractals.\n"
                     "Written by the Torva developers."),
                   torvaVersion);
}
