/*
 * Applies the parameter file and an optional skeleton file to the window at startup. The
 * constructor reads the parameter text once and records in usable_ whether it holds parameters;
 * drawingAreaSize and applyParameters do nothing with text that does not. Problems are written to
 * errors_ and the program goes on with the values it has.
 */
#include "StartupFiles.h"

#include "IS.h"
#include "ImageGray.h"
#include "ImageSize.h"
#include "Numbers.h"
#include "Parameters.h"
#include "Torva.h"
#include "Translate.h"

#include <cstdarg>
#include <cstdio>
#include <ostream>

namespace {
// vsnprintf cuts the message at 1023 characters, so a long path or key list shortens it instead of
// overrunning the buffer.
std::string formatted(const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

int side(const std::string& text, const char* key, int fallback) {
    int value = numbers::leadingInt(IS::element(text, key));
    return value >= 1 && value <= maxImageSide ? value : fallback;
}
} // namespace

StartupFiles::StartupFiles(const std::string& paramFile, std::ostream& errors)
    : paramFile_(paramFile), text_(IS::readFile(paramFile)),
      usable_(Parameters::hasParameters(text_)), errors_(errors) {
    // Empty text is passed over without a message.
    if (!text_.empty() && !usable_)
        errors_ << _("Failed to open: ") << paramFile_ << "\n";
}

void StartupFiles::drawingAreaSize(int& width, int& height) const {
    width = defaultWidth;
    height = defaultHeight;
    if (!usable_)
        return;
    int w = side(text_, "frameWidth", defaultWidth);
    int h = side(text_, "frameHeight", defaultHeight);
    // A difference shows that side replaced the value: a frameWidth of 0 comes back as
    // defaultWidth and is reported.
    if (w != numbers::leadingInt(IS::element(text_, "frameWidth")) ||
        h != numbers::leadingInt(IS::element(text_, "frameHeight")))
        errors_ << formatted(_("Unusable drawing-area size in %s, using %d x %d\n"),
                             paramFile_.c_str(), w, h);
    // A pair refused here leaves the defaults set at the top.
    if (!ImageGray::validSize(w, h))
        return;
    width = w;
    height = h;
}

void StartupFiles::applyParameters(Torva& window) const {
    if (!usable_)
        return;
    // Starts true, so the message appears only if loadParameters clears it.
    bool systemUsed = true;
    auto corrected = window.loadParameters(text_, &systemUsed);
    if (!systemUsed)
        errors_ << formatted(_("The system description in %s could not be used; the system stays "
                               "as it was.\n"),
                             paramFile_.c_str());
    if (corrected.empty())
        return;
    std::string keys;
    for (const std::string& key : corrected)
        keys += (keys.empty() ? "" : ", ") + key;
    errors_ << formatted(_("Unusable values in %s were replaced by defaults: %s\n"),
                         paramFile_.c_str(), keys.c_str());
}

bool StartupFiles::applySkeleton(Torva& window, const std::string& skeletonFile) const {
    bool opened = false;
    if (!skeletonFile.empty()) {
        // Parsing works on a copy, so a file that fails halfway leaves the window's skeleton
        // whole.
        Skeleton loaded = window.skeleton;
        opened = loaded.fromText(IS::readFile(skeletonFile));
        if (opened)
            window.skeleton = loaded;
        else
            errors_ << _("Failed to open: ") << skeletonFile << "\n";
    }
    // Runs even when no file was given or it failed, since applyParameters may have changed the
    // window before; the result tells only whether a skeleton file was opened.
    window.syncWithSkeleton();
    return opened;
}
