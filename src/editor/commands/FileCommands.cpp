#include "FileCommands.h"

#include "Alert.h"
#include "DescriptionError.h"
#include "FastSaveCommand.h"
#include "FractintEntry.h"
#include "Globals.h"
#include "IS.h"
#include "ImageGray.h"
#include "Parameters.h"
#include "ParametersDialog.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_File_Chooser.H>

#include <cstdlib>

namespace {
// The text a file offers as a skeleton: a PNG's description, else the file itself.
std::string skeletonTextOf(const std::string& file) {
    try {
        return ImageGray::readDescription(file);
    } catch (const DescriptionError& error) {
        if (error.code == DescriptionError::notPng)
            return IS::readFile(file);
        return "";
    }
}

std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}
} // namespace

void FileCommands::open(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Open Skeleton"), "*.{ifs,png}", nullptr);
    if (!chosen)
        return;
    std::string file = chosen;
    Torva& window = *mainWindow;
    Skeleton loaded = window.skeleton;
    if (!loaded.fromText(skeletonTextOf(file))) {
        Alert::show(_("Failed to open \"%s\"."), file.c_str());
        return;
    }
    window.skeleton = loaded;
    window.syncWithSkeleton();
    window.mode = Engine::editing;
    window.restartRequested = true;
}

void FileCommands::save(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Save Skeleton"), "*.ifs", "*.ifs");
    if (!chosen)
        return;
    std::string file = chosen;
    if (!IS::saveString(file, mainWindow->skeleton.toText(0, false)))
        Alert::show(_("Saving skeleton file \"%s\" failed."), file.c_str());
}

void FileCommands::exportFractint(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Export Skeleton to Fractint"), "*.ifs", "*.ifs");
    if (chosen) {
        std::string file = chosen;
        std::string text = mainWindow->skeleton.toFractint(FractintEntry::nameOf(file));
        if (!IS::saveString(file, text))
            Alert::show(_("Saving Fractint file \"%s\" failed."), file.c_str());
    }
    mainWindow->restartRequested = true;
}

void FileCommands::setFastSaveDirectory(Fl_Widget*, void*) {
    FastSaveCommand::setFastSaveDirectory(*mainWindow);
}

void FileCommands::fastSave(Fl_Widget*, void*) {
    FastSaveCommand::fastSaveImage(*mainWindow);
}

void FileCommands::saveImage(Fl_Widget*, void*) {}

void FileCommands::saveRendered(int, const std::string&) {}

void FileCommands::editParameters(Fl_Widget*, void*) {
    ParametersDialog::show(*mainWindow);
}

void FileCommands::openParameters(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Open Parameters"), "*.xml", "*.xml");
    if (!chosen)
        return;
    std::string file = chosen;
    std::string text = IS::readFile(file);
    if (!Parameters::hasParameters(text)) {
        Alert::show(_("Failed to open \"%s\"."), file.c_str());
        return;
    }
    Torva& window = *mainWindow;
    std::vector<std::string> corrected = window.loadParameters(text);
    window.mode = Engine::editing;
    window.restartRequested = true;
    if (!corrected.empty())
        Alert::show(_("Unusable values in \"%s\" were replaced by defaults: %s"), file.c_str(),
                    joined(corrected).c_str());
}

void FileCommands::saveParameters(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Save Parameters"), "*.xml", paramFile.c_str());
    if (!chosen)
        return;
    paramFile = chosen;
    IS writer(0);
    writer.putBlock("parameters", mainWindow->parametersText(0));
    if (!IS::saveString(paramFile, writer.str()))
        Alert::show(_("Saving parameter file \"%s\" failed."), paramFile.c_str());
}

void FileCommands::quit(Fl_Widget*, void*) {
    std::exit(0);
}
