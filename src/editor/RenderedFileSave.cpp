/*
 * Finishes a rendering once its calculation has ended. save() decides whether anything is written
 * and reports a failed write, while write() brings the pixels up to date and chooses between the
 * still and the animation writer by the mode it is passed.
 */
#include "RenderedFileSave.h"

#include "Alert.h"
#include "Image.h"
#include "RenderedFile.h"
#include "SaveName.h"
#include "Torva.h"
#include "Translate.h"

#include <FL/Fl_File_Chooser.H>

void RenderedFileSave::save(Torva& window, int mode, const std::string& description) {
    if (!RenderedFile::isRenderingMode(mode))
        return;
    const char* filter = RenderedFile::filter(mode);
    const char* chosen = fl_file_chooser(_("Pick a file"), filter, filter);
    // A cancelled chooser gives null; that and a refused name both skip the writing and go on to
    // the mode change below.
    if (chosen && !SaveName::refused(chosen)) {
        // The chooser's result lasts only until its next call, so the write uses a copy.
        const std::string path = chosen;
        if (!write(window, mode, path, description)) {
            if (mode == Engine::renderingPng)
                Alert::show("%s", _("Saving PNG file failed."));
            else if (mode == Engine::renderingMng)
                Alert::show("%s", _("Saving MNG file failed."));
            else
                Alert::show(_("Saving %s file failed."), RenderedFile::formatLabel(mode));
        }
    }
    // Reached after success, failure and cancelling alike; only the early return above leaves the
    // mode as it was.
    window.mode = Engine::editing;
}

// Only the shown part of an image is kept up to date while it is calculated: the whole of it
// is converted once, here.
bool RenderedFileSave::write(Torva& window, int mode, const std::string& path,
                             const std::string& description) {
    if (mode == Engine::renderingMng) {
        for (Image* frame : window.images)
            frame->updateLevels();
        return RenderedFile::writeAnimation(
            window.images, path, RenderedFile::ticksPerSecond(window.intervalFrame), description);
    }
    window.image->updateLevels();
    return RenderedFile::writeStill(*window.image, mode, path, description);
}
