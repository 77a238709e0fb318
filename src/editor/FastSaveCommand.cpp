/*
 * Renders a picture of the current skeleton and writes it as PNG within one call. fastSaveImage
 * makes sure of a directory, iterates into an image of its own and hands that to writeFastSavePng.
 * The directory is kept in window.fastSave, so the question comes up just while it is empty.
 */
#include "FastSaveCommand.h"

#include "Alert.h"
#include "FastSave.h"
#include "Image.h"
#include "Projection.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/filename.H>

#include <ctime>
#include <memory>

void FastSaveCommand::chooseFastSaveDirectory(std::string& directory) {
    const char* chosen = fl_dir_chooser(_("Choose a directory for fast saving"), nullptr, 0);
    if (!chosen)
        return;
    // The chooser owns the text it returns, so it is copied before another dialog opens.
    std::string path = chosen;
    if (!fl_filename_isdir(chosen)) {
        Alert::show(_("You did not enter a valid directory:\n%s"), path.c_str());
        return;
    }
    // writeFastSavePng appends the file name directly, so "pics" is stored as "pics/".
    directory = path.ends_with('/') ? path : path + "/";
}

bool FastSaveCommand::fastSaveDirectoryReady(std::string& directory) {
    if (directory.empty())
        chooseFastSaveDirectory(directory);
    // Still empty after a cancelled or invalid choice.
    return !directory.empty();
}

void FastSaveCommand::writeFastSavePng(const std::string& directory, const ImageGray& image,
                                       const std::string& description) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (!FastSave::writePng(directory + FastSave::fileName(local), image, description))
        Alert::show("%s", _("Saving PNG file failed."));
}

void FastSaveCommand::setFastSaveDirectory(Torva& window) {
    chooseFastSaveDirectory(window.fastSave.directory);
}

// While the picture is made the window is in the still-PNG mode: it does not draw itself and the
// suspended loop finds its own mode again afterwards.
void FastSaveCommand::fastSaveImage(Torva& window) {
    FastSave& settings = window.fastSave;
    if (!fastSaveDirectoryReady(settings.directory)) {
        Alert::show("%s", _("Saving PNG file failed."));
        return;
    }
    // Read after the directory check, so the early return above leaves the mode untouched.
    const int savedMode = window.mode;
    window.mode = Engine::renderingPng;
    std::unique_ptr<Image> picture(
        window.newDensityImage(settings.width, settings.height, 0, 0, 0));
    Framing framing = window.points.frame(window.skeleton, window.pointsForFraming);
    // The framing found from the skeleton's points is fitted to the picture's size, not to the
    // window's.
    Projection projection(framing, settings.width, settings.height, window.skeleton, 1);
    window.iterate(window.skeleton, projection, *picture, settings.iterations);
    picture->updateLevels();
    writeFastSavePng(settings.directory, *picture, window.skeleton.toText(0, false));
    picture.reset();
    window.mode = savedMode;
}
