/*
 * Callbacks of the file commands, acting on the global mainWindow. Some only forward to a helper,
 * while opening a skeleton, exporting it and the parameter files are handled here. Whatever is
 * read is checked before the window changes, so an unusable file costs the user a message and
 * nothing else. The helpers at the top turn a file into skeleton text and build the report on what
 * a parameter file could not deliver.
 */
#include "FileCommands.h"

#include "Alert.h"
#include "DescriptionError.h"
#include "DocumentFiles.h"
#include "EditSession.h"
#include "FastSaveCommand.h"
#include "FileRendering.h"
#include "FractintEntry.h"
#include "Globals.h"
#include "IS.h"
#include "ImageGray.h"
#include "Parameters.h"
#include "ParametersDialog.h"
#include "RenderedFileSave.h"
#include "SaveName.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_File_Chooser.H>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// The text a file offers as a skeleton: a PNG's description, else the file itself.
std::string skeletonTextOf(const std::string& file) {
    // The file's content decides, not its extension: the PNG reader is tried first, and only its
    // notPng error leads to reading the file as plain text. A PNG whose description cannot be read
    // gives empty text, so its binary data never reaches the skeleton parser.
    try {
        return ImageGray::readDescription(file);
    } catch (const DescriptionError& error) {
        if (error.code == DescriptionError::notPng)
            return IS::readFile(file);
        return "";
    }
}

// The separator goes before each key once there is text: "a" and "b" give "a, b", a single key
// stands alone, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}

// A translated sentence with the file name and then the text more filled in.
std::string sentence(const char* format, const std::string& file, const std::string& more = "") {
    // Both texts are always passed. A format with a single %s uses the file name and ignores the
    // other, as printf functions do with surplus arguments. This call measures the length, and the
    // second one writes into a buffer one byte longer for the terminator.
    int length = std::snprintf(nullptr, 0, format, file.c_str(), more.c_str());
    if (length < 0)
        return format;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, file.c_str(), more.c_str());
    return buffer.data();
}

// What of a parameter file could not be used: the system description, one line, and the keys
// replaced by defaults, another; empty when everything was used.
std::string parameterReport(const std::string& file, bool systemUsed,
                            const std::vector<std::string>& corrected) {
    std::string report;
    if (!systemUsed)
        report = sentence(_("The system description in \"%s\" could not be used; the system "
                            "stays as it was."),
                          file);
    if (!corrected.empty())
        report += (report.empty() ? "" : "\n") +
                  sentence(_("Unusable values in \"%s\" were replaced by defaults: %s"), file,
                           joined(corrected));
    return report;
}
} // namespace

void FileCommands::open(Fl_Widget*, void*) {
    std::string file = DocumentFiles::chooseToRead(_("Open Skeleton"), "skeleton", "*.{ifs,png}");
    if (file.empty())
        return;
    Torva& window = *mainWindow;
    // Parsing goes into a copy, so a text that fails partway cannot leave the open document half
    // replaced.
    Skeleton loaded = window.skeleton;
    if (!loaded.fromText(skeletonTextOf(file))) {
        Alert::show(_("Failed to open \"%s\"."), file.c_str());
        return;
    }
    window.skeleton = loaded;
    window.syncWithSkeleton();
    // The session learns of the file after the window holds the new skeleton and is synchronised
    // with it.
    EditSession::instance().opened(window, file);
    window.mode = Engine::editing;
    window.restartRequested = true;
}

void FileCommands::save(Fl_Widget*, void*) {
    DocumentFiles::save(*mainWindow);
}

void FileCommands::exportFractint(Fl_Widget*, void*) {
    // With an empty proposal chooseToWrite presets what the session proposes for the "fractint"
    // kind, not the path of the skeleton document.
    std::string file =
        DocumentFiles::chooseToWrite(_("Export Skeleton to Fractint"), "fractint", "*.ifs", "");
    if (!file.empty()) {
        std::string text = mainWindow->skeleton.toFractint(FractintEntry::nameOf(file));
        if (!IS::saveString(file, text))
            Alert::show(_("Saving Fractint file \"%s\" failed."), file.c_str());
    }
    // Requested on every path, including after a cancelled dialog or a failed write.
    mainWindow->restartRequested = true;
}

void FileCommands::importFractint(Fl_Widget*, void*) {
    DocumentFiles::importFractint(*mainWindow);
}

void FileCommands::setFastSaveDirectory(Fl_Widget*, void*) {
    FastSaveCommand::setFastSaveDirectory(*mainWindow);
}

void FileCommands::fastSave(Fl_Widget*, void*) {
    FastSaveCommand::fastSaveImage(*mainWindow);
}

void FileCommands::saveImage(Fl_Widget*, void* data) {
    Torva& window = *mainWindow;
    // The image format travels as a number inside the user-data pointer, so the menu item must be
    // registered with that number.
    const int format = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    Alert::message(_("Format: '%s'\nResolution: %d x %d\nUse the arrows on the keyboard to move "
                     "the image.\nPress space bar to save the calculated image."),
                   ImageGray::formatName(format).c_str(), window.imageSavedWidth,
                   window.imageSavedHeight);
    FileRendering::renderStill(window, format);
}

void FileCommands::saveRendered(int mode, const std::string& description) {
    RenderedFileSave::save(*mainWindow, mode, description);
}

void FileCommands::editParameters(Fl_Widget*, void*) {
    ParametersDialog::show(*mainWindow);
}

void FileCommands::openParameters(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Open Parameters"), "*.xml", "*.xml");
    if (!chosen)
        return;
    std::string file = chosen;
    std::string text = IS::readFile(file);
    // The check comes before loadParameters, which changes the window directly and not through a
    // copy.
    if (!Parameters::hasParameters(text)) {
        Alert::show(_("Failed to open \"%s\"."), file.c_str());
        return;
    }
    Torva& window = *mainWindow;
    bool systemUsed = true;
    // Two results come back: the keys that were replaced by defaults, and through the pointer
    // whether the system description was used. Neither stops the load; they are gathered into one
    // message after the restart has been requested.
    std::vector<std::string> corrected = window.loadParameters(text, &systemUsed);
    window.mode = Engine::editing;
    window.restartRequested = true;
    std::string report = parameterReport(file, systemUsed, corrected);
    // The report is passed as an argument and not as the format, because a percent sign in a file
    // name or key would otherwise be read as a conversion.
    if (!report.empty())
        Alert::show("%s", report.c_str());
}

void FileCommands::saveParameters(Fl_Widget*, void*) {
    const char* chosen = fl_file_chooser(_("Save Parameters"), "*.xml", paramFile.c_str());
    if (!chosen || SaveName::refused(chosen))
        return;
    // The new name is kept before writing, so the next dialog presets it even if this write fails.
    // A cancelled or refused name leaves paramFile as it was.
    paramFile = chosen;
    // The writer wraps the window's parameters in a "parameters" block and the whole text is built
    // in memory before the file is written.
    IS writer(0);
    writer.putBlock("parameters", mainWindow->parametersText(0));
    if (!IS::saveString(paramFile, writer.str()))
        Alert::show(_("Saving parameter file \"%s\" failed."), paramFile.c_str());
}

void FileCommands::quit(Fl_Widget*, void*) {
    // std::exit runs the destructors of static objects and the atexit handlers, but not those of
    // local objects still on the stack.
    std::exit(0);
}
