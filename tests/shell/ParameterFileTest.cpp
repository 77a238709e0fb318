/*
 * Checks how a window's settings are written to a parameter file and loaded again. parameterFile
 * produces the text a window would save, and loadParameters applies such a text and returns the
 * names of the values it had to correct. Part of the state is program-wide, namely the system
 * type, the background and the transparency, so the tests set it separately from the window and
 * the fixture resets it afterwards. The remaining tests fix the rules for inexact, zero and
 * missing values.
 */
#include "IS.h"
#include "ImagePseudoDensity.h"
#include "Parameters.h"
#include "SystemText.h"
#include "TorvaFixture.h"

#include <algorithm>

namespace {
std::string parameterFile(const Torva& window) {
    IS writer(0);
    writer.putBlock("parameters", window.parametersText(0));
    return writer.str();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool sameSettings(const Parameters& a, const Parameters& b) {
    // Settings are compared through their written form, so differences too small for the printed
    // decimals do not count.
    return a.text(0) == b.text(0);
}
} // namespace

using ParameterFile = TorvaFixture;

TEST_F(ParameterFile, DefaultsWrittenAndReadBack) {
    std::string text = parameterFile(*window);
    for (const char* line :
         {"<frameWidth>600</frameWidth>", "<frameHeight>450</frameHeight>",
          "<closeEdge>0.600000</closeEdge>", "<rotationShift>0.050000</rotationShift>",
          "<clockNumber>true</clockNumber>", "<blackBackground>true</blackBackground>",
          "<trueDensity>true</trueDensity>", "<transparency>none</transparency>",
          "<systemType>linear</systemType>", "        <width>128</width>"})
        EXPECT_TRUE(contains(text, line)) << line;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The eight spaces before the width above show that the snapshot lies two levels
    // deep.
    EXPECT_EQ(text.rfind("<parameters>\n    <frameWidth>", 0), 0u);

    Torva other(0, 57, 600, 450);
    EXPECT_TRUE(other.loadParameters(text).empty());
    EXPECT_TRUE(sameSettings(other.parameters(), window->parameters()));
    // Writing the loaded settings again must give the same text to the last character.
    EXPECT_EQ(parameterFile(other), text);
}

TEST_F(ParameterFile, ChangedSettingsSurviveTheRoundTrip) {
    window->pointsPerFrame = 12345;
    // 0.125 is exact both in binary and in six decimals, so the round trip cannot round it.
    window->rotationShift = 0.125f;
    window->intervalMotionDetection = 0;
    window->clockNumber = false;
    window->trueDensity = false;
    window->fastSave.iterations = 777;
    ImageGray::setBlackBackground(false);
    ImageGray::parseTransparency("alpha");
    systemType = SystemType::juliaLinear;
    // Text and settings are taken before the program-wide values are reset below; taken later,
    // they would describe the defaults.
    std::string text = parameterFile(*window);
    Parameters written = window->parameters();

    // Back to the defaults, so that the values checked at the end can come only from the loaded
    // text.
    systemType = SystemType::linear;
    ImageGray::setBlackBackground(true);
    ImageGray::parseTransparency("none");
    Torva other(0, 57, 600, 450);
    EXPECT_TRUE(other.loadParameters(text).empty());
    EXPECT_TRUE(sameSettings(other.parameters(), written));
    EXPECT_EQ(systemType, SystemType::juliaLinear);
    EXPECT_FALSE(ImageGray::blackBackground);
    EXPECT_EQ(other.fastSave.iterations, 777);
    EXPECT_EQ(other.intervalMotionDetection, 0);
    EXPECT_NE(dynamic_cast<ImagePseudoDensity*>(other.preview), nullptr)
        << "the images follow the density model read";
}

TEST_F(ParameterFile, BooleansAreTrueOnlyForTheExactText) {
    for (const char* value : {"True", "1", "true ", "yes"}) {
        // Set to true each time, so that false must come from the value read and not from the
        // previous pass.
        window->clockNumber = true;
        window->loadParameters(std::string("<parameters><clockNumber>") + value +
                               "</clockNumber></parameters>");
        EXPECT_FALSE(window->clockNumber) << value;
    }
}

TEST_F(ParameterFile, AnimationSizesKeepTheirValueOnZeroOrMissing) {
    window->animationSavedWidth = 321;
    window->animationSavedHeight = 123;
    std::string text = parameterFile(*window);
    auto replace = [&](const std::string& from, const std::string& to) {
        // If the text to replace is absent, find gives npos and replace throws, so a changed file
        // format cannot pass unnoticed.
        text.replace(text.find(from), from.size(), to);
    };
    // Values different from those in the file show where the result comes from: 99 and 77 can only
    // be the window's own.
    window->animationSavedWidth = 99;
    window->animationSavedHeight = 77;
    replace("<animationSavedWidth>321</animationSavedWidth>",
            "<animationSavedWidth>0</animationSavedWidth>");
    replace("<animationSavedHeight>123</animationSavedHeight>", "");
    window->loadParameters(text);
    EXPECT_EQ(window->animationSavedWidth, 99);
    EXPECT_EQ(window->animationSavedHeight, 77);
}

TEST_F(ParameterFile, MissingOrUnusableKeysGetDefaultsAndAreNamed) {
    // Neither key occurs in the text below, so 5 and 7 must give way to the defaults, unlike the
    // animation sizes, which keep the window's value.
    window->pointsPerFrame = 5;
    window->intervalFrame = 7;
    auto corrected = window->loadParameters(
        "<parameters><previewSize>0</previewSize><intervalMotionDetection>0"
        "</intervalMotionDetection><minimalBuiltPoints>0</minimalBuiltPoints></parameters>");
    Parameters defaults;
    EXPECT_EQ(window->pointsPerFrame, defaults.pointsPerFrame);
    EXPECT_EQ(window->intervalFrame, defaults.intervalFrame);
    EXPECT_EQ(window->minimalBuiltPoints, defaults.minimalBuiltPoints);
    EXPECT_FLOAT_EQ(window->previewSize, defaults.previewSize);
    EXPECT_EQ(window->intervalMotionDetection, 0) << "zero is a usable value here";
    // Both causes are reported alike: the first two keys were present with an unusable zero, while
    // the third was missing.
    for (const char* key : {"previewSize", "minimalBuiltPoints", "intervalFrame"})
        EXPECT_NE(std::find(corrected.begin(), corrected.end(), key), corrected.end()) << key;
    // The preview must have been built with the corrected size, not with the zero read.
    EXPECT_GT(window->preview->width, 0);
}

TEST_F(ParameterFile, LoadingDoesNotResizeTheWindow) {
    window->loadParameters("<parameters><frameWidth>800</frameWidth><frameHeight>600"
                           "</frameHeight><previewSize>0.5</previewSize></parameters>");
    // The frame size in the text leaves the window alone, while the preview follows at once: 0.5 *
    // 600 = 300 and 0.5 * 450 = 225.
    EXPECT_EQ(window->w(), 600);
    EXPECT_EQ(window->image->width, 600);
    EXPECT_EQ(window->preview->width, 300);
    EXPECT_EQ(window->preview->height, 225);
}

TEST_F(ParameterFile, ASkeletonFileIsNoParameterFile) {
    std::string skeleton = window->skeleton.toText(0, false);
    EXPECT_FALSE(Parameters::hasParameters(skeleton));
    // An empty parameters element does not count as parameters either.
    EXPECT_FALSE(Parameters::hasParameters("<parameters></parameters>"));
}
