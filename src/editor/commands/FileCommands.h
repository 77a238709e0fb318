#pragma once

#include <string>

class Fl_Widget;

// Commands of the File menu and the toolbar buttons that share them.
struct FileCommands {
    static void open(Fl_Widget*, void*);
    static void save(Fl_Widget*, void*);
    static void exportFractint(Fl_Widget*, void*);
    static void importFractint(Fl_Widget*, void*);
    static void setFastSaveDirectory(Fl_Widget*, void*);
    static void fastSave(Fl_Widget*, void*);
    static void saveImage(Fl_Widget*, void*);
    static void editParameters(Fl_Widget*, void*);
    static void openParameters(Fl_Widget*, void*);
    static void saveParameters(Fl_Widget*, void*);
    static void quit(Fl_Widget*, void*);

    // The save dialog of a rendering (mode 5 to 9) with the description the file carries.
    static void saveRendered(int mode, const std::string& description);
};
