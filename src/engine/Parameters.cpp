/*
 * Writes the parameters as keyed text, reads them back and replaces values out of range. read()
 * takes numbers as they come, and corrected() is the separate step that checks them and lists the
 * keys it replaced. Real numbers are judged as they would read back after saving with six
 * decimals, so a value that passes does not fail once it has been through the file.
 */
#include "Parameters.h"

#include "IS.h"
#include "ImageSize.h"
#include "Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

int readInt(const std::string& text, const char* key) {
    return numbers::leadingInt(IS::element(text, key));
}

float readFloat(const std::string& text, const char* key) {
    return static_cast<float>(numbers::leadingDouble(IS::element(text, key)));
}

// Anything but exactly "true" is false, and corrected() does not report it.
bool readBool(const std::string& text, const char* key) {
    return IS::element(text, key) == "true";
}

// Any name other than the two known ones becomes "none" here, so corrected() has nothing to check
// for it.
std::string readTransparency(const std::string& text) {
    std::string name = IS::element(text, "transparency");
    return name == "one color" || name == "alpha" ? name : "none";
}

// Replaces value by fallback when ok is false, and notes the key.
template <typename T>
void check(T& value, bool ok, T fallback, const char* key, std::vector<std::string>* keys) {
    // The fallback is an argument, so the caller has computed it even when the value is kept.
    if (ok)
        return;
    value = fallback;
    if (keys)
        keys->push_back(key);
}

bool validSide(int side) {
    return side >= 1 && side <= maxImageSide;
}

// The value a real reads back as from the file: "%f" keeps six decimals.
float asWritten(float f) {
    // For example 0.0000004 is written as 0.000000 and reads back as 0.
    return static_cast<float>(numbers::leadingDouble(numbers::fixed(f)));
}

bool validFraction(float f) {
    // Rounding first rejects 0.0000004, which would be saved as 0, and accepts a float just above
    // 1 that is saved as 1.000000.
    f = asWritten(f);
    return std::isfinite(f) && f > 0 && f <= 1;
}

// The preview is previewSize times each side of the frame, truncated: at least one pixel.
bool previewFits(float previewSize, int width, int height) {
    float f = asWritten(previewSize);
    // validFraction comes first so that no infinite or NaN product is converted to int. With 0.25,
    // a side of 3 gives 0.75, truncated to 0, and fails; a side of 4 gives 1 and passes.
    return validFraction(f) && static_cast<int>(static_cast<float>(width) * f) >= 1 &&
           static_cast<int>(static_cast<float>(height) * f) >= 1;
}

// The default preview size, or for a frame too small for it the smallest six-decimal size that
// gives the preview one pixel a side.
float fittingPreviewSize(float preferred, int width, int height) {
    if (previewFits(preferred, width, height))
        return preferred;
    // Both sides must be at least 1, as the smaller one divides below.
    int side = std::min(width, height);
    // The search starts at the truncated quotient, at or just below the answer. For a side of 3,
    // 0.333333 gives 0.999999 and fails, then 0.333334 passes. For a side of 1 it starts at
    // 1000000, the loop is skipped and the result is 1.
    for (int millionths = 1000000 / side; millionths < 1000000; ++millionths) {
        float f = static_cast<float>(millionths / 1e6);
        if (previewFits(f, width, height))
            return f;
    }
    return 1.0f;
}

} // namespace

// Each key must be spelled as in read(), which looks the values up by name.
std::string Parameters::text(int level) const {
    IS writer(level);
    writer.put("frameWidth", frameWidth);
    writer.put("frameHeight", frameHeight);
    writer.put("closeEdge", closeEdge);
    writer.put("previewSize", previewSize);
    writer.put("pointsForFraming", pointsForFraming);
    writer.put("animationFraming", animationFraming);
    writer.put("minimalBuiltPoints", minimalBuiltPoints);
    writer.put("pointsPerFrame", pointsPerFrame);
    writer.put("intervalFrame", intervalFrame);
    writer.put("intervalMotionDetection", intervalMotionDetection);
    writer.put("rotationShift", rotationShift);
    writer.put("imageSavedWidth", imageSavedWidth);
    writer.put("imageSavedHeight", imageSavedHeight);
    writer.put("animationSavedWidth", animationSavedWidth);
    writer.put("animationSavedHeight", animationSavedHeight);
    writer.put("framesPerCycle", framesPerCycle);
    writer.put("logProbaHitMax", logProbaHitMax);
    writer.put("clockNumber", clockNumber);
    writer.put("blackBackground", blackBackground);
    writer.put("transparency", transparency);
    writer.put("trueDensity", trueDensity);
    return writer.str();
}

Parameters Parameters::read(const std::string& text, const Parameters& current) {
    // Starting from current matters for the two animation sizes, the only members that may keep
    // their value; the others named below are overwritten with whatever was read.
    Parameters p = current;
    p.frameWidth = readInt(text, "frameWidth");
    p.frameHeight = readInt(text, "frameHeight");
    p.closeEdge = readFloat(text, "closeEdge");
    p.previewSize = readFloat(text, "previewSize");
    p.pointsForFraming = readInt(text, "pointsForFraming");
    p.animationFraming = readFloat(text, "animationFraming");
    p.minimalBuiltPoints = readInt(text, "minimalBuiltPoints");
    p.pointsPerFrame = readInt(text, "pointsPerFrame");
    p.intervalFrame = readInt(text, "intervalFrame");
    p.intervalMotionDetection = readInt(text, "intervalMotionDetection");
    p.rotationShift = readFloat(text, "rotationShift");
    p.imageSavedWidth = readInt(text, "imageSavedWidth");
    p.imageSavedHeight = readInt(text, "imageSavedHeight");
    // A 0 leaves the current size in place, while a negative number is taken over and left for
    // corrected() to replace.
    if (int w = readInt(text, "animationSavedWidth"); w != 0)
        p.animationSavedWidth = w;
    if (int h = readInt(text, "animationSavedHeight"); h != 0)
        p.animationSavedHeight = h;
    p.framesPerCycle = readInt(text, "framesPerCycle");
    p.logProbaHitMax = readFloat(text, "logProbaHitMax");
    p.clockNumber = readBool(text, "clockNumber");
    p.blackBackground = readBool(text, "blackBackground");
    p.transparency = readTransparency(text);
    p.trueDensity = readBool(text, "trueDensity");
    return p;
}

// An empty element counts the same as an absent one.
bool Parameters::hasParameters(const std::string& text) {
    return !IS::element(text, "parameters").empty();
}

Parameters Parameters::corrected(std::vector<std::string>* keys) const {
    const Parameters d;
    Parameters p = *this;
    // The frame sides are corrected first because the preview check below uses them, and
    // fittingPreviewSize divides by the smaller one even when the preview size is kept.
    check(p.frameWidth, validSide(p.frameWidth), d.frameWidth, "frameWidth", keys);
    check(p.frameHeight, validSide(p.frameHeight), d.frameHeight, "frameHeight", keys);
    check(p.closeEdge, validFraction(p.closeEdge), d.closeEdge, "closeEdge", keys);
    check(p.previewSize, previewFits(p.previewSize, p.frameWidth, p.frameHeight),
          fittingPreviewSize(d.previewSize, p.frameWidth, p.frameHeight), "previewSize", keys);
    check(p.pointsForFraming, p.pointsForFraming > 0 && p.pointsForFraming <= maxPointsForFraming,
          d.pointsForFraming, "pointsForFraming", keys);
    // Unlike the fractions above, 0 is allowed here. The rounded copy is only for the test; an
    // accepted value keeps its full precision.
    float framing = asWritten(p.animationFraming);
    bool framingOk = std::isfinite(framing) && framing >= 0 && framing <= 1;
    check(p.animationFraming, framingOk, d.animationFraming, "animationFraming", keys);
    check(p.minimalBuiltPoints, p.minimalBuiltPoints >= 5, d.minimalBuiltPoints,
          "minimalBuiltPoints", keys);
    check(p.pointsPerFrame, p.pointsPerFrame > 0, d.pointsPerFrame, "pointsPerFrame", keys);
    check(p.intervalFrame, p.intervalFrame > 0, d.intervalFrame, "intervalFrame", keys);
    // Zero is accepted here, whereas intervalFrame must be positive.
    check(p.intervalMotionDetection, p.intervalMotionDetection >= 0, d.intervalMotionDetection,
          "intervalMotionDetection", keys);
    // Any finite value passes, negative ones included; the same holds for logProbaHitMax below.
    check(p.rotationShift, std::isfinite(asWritten(p.rotationShift)), d.rotationShift,
          "rotationShift", keys);
    check(p.imageSavedWidth, validSide(p.imageSavedWidth), d.imageSavedWidth, "imageSavedWidth",
          keys);
    check(p.imageSavedHeight, validSide(p.imageSavedHeight), d.imageSavedHeight, "imageSavedHeight",
          keys);
    check(p.animationSavedWidth, validSide(p.animationSavedWidth), d.animationSavedWidth,
          "animationSavedWidth", keys);
    check(p.animationSavedHeight, validSide(p.animationSavedHeight), d.animationSavedHeight,
          "animationSavedHeight", keys);
    bool framesOk = p.framesPerCycle >= 2 && p.framesPerCycle <= maxFramesPerCycle;
    check(p.framesPerCycle, framesOk, d.framesPerCycle, "framesPerCycle", keys);
    check(p.logProbaHitMax, std::isfinite(asWritten(p.logProbaHitMax)), d.logProbaHitMax,
          "logProbaHitMax", keys);
    return p;
}
