// Parameter files as the start-up and Open Paramaters read them: the corrected settings are
// ones the program can divide by and build images of, correcting them again changes nothing,
// they drive a rendering, and the file Save parameters writes reads back to them.
#include "FuzzSupport.h"

#include "FastSave.h"
#include "IS.h"
#include "ImageGray.h"
#include "ImageSize.h"
#include "Parameters.h"
#include "ProbaTable.h"
#include "Skeleton.h"
#include "SystemText.h"

#include <algorithm>

namespace {

// The settings the program works with after loading them.
struct Loaded {
    Parameters parameters;
    FastSave fastSave;
    // The system text as it stood right after loading. The system itself is a program-wide
    // setting, so a later reset or load changes it, while this copy stays as it was.
    std::string system;

    // Writes the settings, the system and the snapshot as the children of one parameters block.
    // The system comes from the program-wide state and not from this object, so call it before the
    // next resetSettings or load.
    std::string fileText() const {
        IS file;
        file.putBlock("parameters", parameters.text(0) + systemText(0) + fastSave.snapshotText(0));
        return file.str();
    }
};

// Reads the three parts of one text. The result of readSystem is ignored: a text without a usable
// system leaves the current one in place, which after resetSettings is the start-up system.
Loaded load(const std::string& text, const Parameters& current) {
    Loaded loaded;
    loaded.parameters = Parameters::read(text, current).corrected();
    readSystem(text);
    loaded.system = systemText(0);
    loaded.fastSave.readSnapshot(text);
    return loaded;
}

bool sideOk(int side) {
    return side >= 1 && side <= maxImageSide;
}

// What the window, the preview, the animations and the still renderings take from them.
void requireUsable(const Parameters& p) {
    fuzz::require(sideOk(p.frameWidth) && sideOk(p.frameHeight), "the window has a usable size");
    // The cast drops the fraction, so the product itself must reach 1: a side of 300 with a
    // previewSize of 0.003 gives 0.9, which becomes 0 pixels and fails.
    fuzz::require(static_cast<int>(p.frameWidth * p.previewSize) >= 1 &&
                      static_cast<int>(p.frameHeight * p.previewSize) >= 1 && p.previewSize <= 1,
                  "the preview has at least one pixel a side and is no larger than the window");
    fuzz::require(p.closeEdge > 0 && p.closeEdge <= 1, "closeEdge is a fraction");
    fuzz::require(p.intervalFrame > 0, "the MNG tick rate 1000 / intervalFrame exists");
    fuzz::require(p.pointsForFraming > 0 && p.pointsPerFrame > 0 && p.minimalBuiltPoints > 0,
                  "point counts are positive");
    fuzz::require(ImageGray::validSize(p.imageSavedWidth, p.imageSavedHeight) &&
                      sideOk(p.imageSavedWidth) && sideOk(p.imageSavedHeight),
                  "a still rendering has a usable size");
    fuzz::require(ImageGray::validSize(p.animationSavedWidth, p.animationSavedHeight) &&
                      sideOk(p.animationSavedWidth) && sideOk(p.animationSavedHeight),
                  "an animation frame has a usable size");
    fuzz::require(p.framesPerCycle >= 2 && p.framesPerCycle <= Parameters::maxFramesPerCycle,
                  "an animation cycle has a bounded number of frames");
}

// Hands the loaded settings to the program-wide ones first, because fuzz::render draws with
// whatever is current. The loaded size and point count may be large, but fuzz::render brings them
// down to its own limits.
void render(const Parameters& p) {
    ImageGray::setBlackBackground(p.blackBackground);
    ImageGray::parseTransparency(p.transparency);
    probaTable.setLogProbaHitMax(p.logProbaHitMax);
    fuzz::render(Skeleton("dragon"), p.imageSavedWidth, p.imageSavedHeight, p.pointsPerFrame, false,
                 p.trueDensity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string text = fuzz::text(data, size);
    if (!Parameters::hasParameters(text))
        return 0;
    const Loaded loaded = load(text, Parameters());
    const Parameters& p = loaded.parameters;
    requireUsable(p);
    // Compared as text, so a difference counts only if it would show in a saved file.
    fuzz::require(p.corrected().text(0) == p.text(0),
                  "correcting corrected settings changes nothing");
    render(p);

    if (fuzz::hasTagCharacter(loaded.system))
        return 0;
    const std::string saved = loaded.fileText();
    fuzz::require(Parameters::hasParameters(saved), "a saved parameter file is a parameter file");
    // Without this reset, a system that the saved file failed to carry would still be in place
    // from the first load, and the comparison below would pass all the same. For the same reason
    // the saved text is built before it.
    fuzz::resetSettings();
    const Loaded reloaded = load(saved, Parameters());
    fuzz::require(reloaded.fileText() == saved, "a saved parameter file reads back the same");
    return 0;
}
