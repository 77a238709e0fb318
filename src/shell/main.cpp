/*
 * Starts the program: messages and toolkit labels first, then the command line, then the windows.
 * The parameter file is consulted twice, for the drawing-area size before any window exists and
 * for the other settings once the Torva window is there. The menu bar, the drawing area and the
 * toolbar become children of one top window, in that order, and Fl::run then takes control.
 */
#include "CommandLine.h"
#include "DataFiles.h"
#include "EditSession.h"
#include "FltkDrawTarget.h"
#include "FltkProgressSink.h"
#include "Globals.h"
#include "MenuTable.h"
#include "Random.h"
#include "SchemaEditorHandler.h"
#include "StartupFiles.h"
#include "Toolbar.h"
#include "Torva.h"
#include "Translate.h"
#include "commands/FileCommands.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Icon.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <clocale>
#include <ctime>
#include <iostream>

namespace {
void setUpMessages() {
    std::setlocale(LC_MESSAGES, "");
    // Numbers keep the decimal point, as in 0.60, whatever language the messages use.
    std::setlocale(LC_NUMERIC, "POSIX");
    std::string locale = DataFiles::locate("locale", DataFiles::installedDir());
    bindtextdomain("torva", locale.c_str());
    bind_textdomain_codeset("torva", "UTF-8");
    textdomain("torva");
}

// Must follow setUpMessages, because each label is looked up in the catalogue at this moment.
void translateToolkitLabels() {
    fl_no = _("No");
    fl_yes = _("Yes");
    fl_ok = _("OK");
    fl_cancel = _("Cancel");
    fl_close = _("Close");
    Fl_File_Chooser::add_favorites_label = _("Add to Favorites");
    Fl_File_Chooser::all_files_label = _("All Files (*)");
    Fl_File_Chooser::custom_filter_label = _("Custom Filter");
    Fl_File_Chooser::existing_file_label = _("Please choose an existing file!");
    Fl_File_Chooser::favorites_label = _("Favorites");
    Fl_File_Chooser::filename_label = _("Filename:");
    Fl_File_Chooser::filesystems_label = _("My Computer");
    Fl_File_Chooser::manage_favorites_label = _("Manage Favorites");
    Fl_File_Chooser::preview_label = _("Preview");
    Fl_File_Chooser::show_label = _("Show:");
}

// Static storage keeps both objects alive after main has installed them by address.
FltkDrawTarget drawTarget;
FltkProgressSink progressSink;
} // namespace

int main(int argc, char** argv) {
    setUpMessages();
    translateToolkitLabels();
    CommandLine line = CommandLine::parse(argc, argv);
    if (line.action == CommandLine::Action::version) {
        std::cerr << CommandLine::versionText();
        return 0;
    }
    if (line.action == CommandLine::Action::usage) {
        std::cerr << CommandLine::usageText();
        return 0;
    }
    paramFile = line.paramFile;

    StartupFiles startup(paramFile, std::cerr);
    int width, height;
    startup.drawingAreaSize(width, height);

    // The extra 57 pixels are the menu bar's 30 and the toolbar's 27, so the default 600 x 450
    // area gives a top window of 600 x 507.
    Fl_Window* top = new Fl_Window(width, height + 57);
    top->callback(FileCommands::quit);
    // Must stay the first child of the top window: Torva::menuBar looks for it at index 0.
    Fl_Menu_Bar* bar = new Fl_Menu_Bar(0, 0, width, 30);
    bar->box(FL_PLASTIC_UP_BOX);
    // TRANSLATORS: the file name of the manual in your language; keep manual_en.html unless
    // a translated manual is installed with Torva.
    helpFile = DataFiles::locate(_("manual_en.html"), DataFiles::installedDir());
    MenuTable::install(*bar);

    DrawTarget::install(&drawTarget);
    ProgressSink::install(&progressSink);
    mainWindow = new Torva(0, 57, width, height);
    mainWindow->handler = &SchemaEditorHandler::instance();
    startup.applyParameters(*mainWindow);
    // Read after the parameters, so that nothing from the parameter file is applied over the named
    // skeleton.
    bool opened = startup.applySkeleton(*mainWindow, line.skeletonFile);

    Fl::visual(FL_DOUBLE | FL_INDEX);
    Fl_File_Icon::load_system_icons();
    Toolbar::create(width);
    top->end();
    EditSession::instance().start(*mainWindow, opened ? line.skeletonFile : "");

    top->show(1, argv);
    mainWindow->show();
    bar->show();
    // Set-up has to be complete by here, since the first drawing of the Torva window enters a loop
    // that never returns.
    Random::seed(static_cast<std::uint64_t>(std::time(nullptr)));
    return Fl::run();
}
