#pragma once

#include <string>
#include <vector>

// The settings kept in the parameter file, one member per key, in the order they are written.
// Reading applies a file's values over the current ones; corrected() then replaces the values
// no caller can work with (empty images, divisions by zero) by the defaults.
struct Parameters {
    int frameWidth = 600;
    int frameHeight = 450;
    float closeEdge = 0.6f;
    float previewSize = 0.4f;
    int pointsForFraming = 100000;
    float animationFraming = 0.1f;
    int minimalBuiltPoints = 1000;
    int pointsPerFrame = 20000;
    int intervalFrame = 40;
    int intervalMotionDetection = 40;
    float rotationShift = 0.05f;
    int imageSavedWidth = 800;
    int imageSavedHeight = 600;
    int animationSavedWidth = 160;
    int animationSavedHeight = 120;
    int framesPerCycle = 50;
    float logProbaHitMax = 9.2103404f;
    bool clockNumber = true;
    bool blackBackground = true;
    std::string transparency = "none";
    bool trueDensity = true;

    // Every frame of an animation is an image of its own held in memory for the whole cycle.
    static constexpr int maxFramesPerCycle = 1000;
    // A few seconds of framing; every restart of the preview frames anew.
    static constexpr int maxPointsForFraming = 100000000;

    // The keys as tagged text of the given level, in file order.
    std::string text(int level) const;

    // The values of text over current, as the program's parameter loading reads them: each key
    // is the first element of that name anywhere in text; a missing number reads as 0 and a
    // missing boolean as false, except the animation sizes, which keep their value on 0.
    static Parameters read(const std::string& text, const Parameters& current);

    // Whether text is a parameter file at all (it holds a non-empty parameters element).
    static bool hasParameters(const std::string& text);

    // A copy in which every value that makes no sense is replaced by its default; the names of
    // the keys replaced are appended to correctedKeys when it is given. A real is judged by the
    // value its six-decimal text reads back as, so that correcting the file of a corrected copy
    // changes nothing.
    Parameters corrected(std::vector<std::string>* correctedKeys = nullptr) const;
};
