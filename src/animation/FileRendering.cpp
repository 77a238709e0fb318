#include "FileRendering.h"

#include "Alert.h"
#include "AnimationDescription.h"
#include "AnimationKind.h"
#include "FrameList.h"
#include "Image.h"
#include "RenderedFile.h"
#include "RotationAnimation.h"
#include "SaveName.h"
#include "Torva.h"
#include "TransitionAnimation.h"
#include "Translate.h"
#include "ZoomAnimation.h"

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_draw.H>

void FileRendering::renderToFile(Torva& window, int format, int kind) {
    if (format == mngFormat) {
        renderAnimation(window, kind);
        return;
    }
    window.mode = Engine::renderingPgm + format;
    window.calculate();
}

// The description is taken before the frames are calculated: it tells what they show.
void FileRendering::renderAnimation(Torva& window, int kind) {
    window.mode = Engine::renderingMng;
    window.make_current();
    fl_color(FL_DARK3);
    fl_rectf(0, 0, window.w(), window.h());
    window.restartRequested = true;
    const std::string description =
        AnimationDescription::ofKind(kind, window.skeleton, window.memory1, window.memory2);
    if (kind == AnimationKind::zoom)
        ZoomAnimation::run(window);
    else if (kind == AnimationKind::transition)
        TransitionAnimation::run(window);
    else
        RotationAnimation::run(window);
    if (kind == AnimationKind::transition && window.mode == Engine::renderingMng)
        FrameList::appendReversedCopies(window.images);
    saveRendered(window, window.mode, description);
}

void FileRendering::saveRendered(Torva& window, int mode, const std::string& description) {
    if (!RenderedFile::isRenderingMode(mode))
        return;
    const char* filter = RenderedFile::filter(mode);
    const char* chosen = fl_file_chooser(_("Pick a file"), filter, filter);
    if (chosen && !SaveName::refused(chosen)) {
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
    window.mode = Engine::editing;
}

// Only the shown part of an image is kept up to date while it is calculated: the whole of it
// is converted once, here.
bool FileRendering::write(Torva& window, int mode, const std::string& path,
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
