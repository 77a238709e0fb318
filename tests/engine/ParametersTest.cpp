/*
 * Checks the text form of the engine's parameters: writing them, reading them back and replacing
 * values that cannot work. The usual path is that a Parameters object is written as a block, a
 * value in that text may be edited, Parameters::read parses it against a fallback object, and
 * corrected returns a repaired copy with a list of the keys it changed. Reading lets unusable
 * values in, so correction has to come after it. Whole objects are compared through text(0), to
 * the digits written.
 */
#include "Parameters.h"
#include "IS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

std::string asFile(const Parameters& p) {
    IS writer(0);
    writer.putBlock("parameters", p.text(0));
    return writer.str();
}

bool contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

TEST(Parameters, DefaultsAreWrittenInFileOrderAndReadBackUnchanged) {
    Parameters defaults;
    std::string file = asFile(defaults);
    // The first 51 characters end at the < that opens the second key, so this fixes the block's
    // name, the indentation and the first key in one comparison.
    EXPECT_EQ(file.substr(0, 51), "<parameters>\n    <frameWidth>600</frameWidth>\n    <");
    EXPECT_NE(file.find("<frameHeight>450</frameHeight>"), std::string::npos);
    EXPECT_NE(file.find("<closeEdge>0.600000</closeEdge>"), std::string::npos);
    EXPECT_NE(file.find("<rotationShift>0.050000</rotationShift>"), std::string::npos);
    EXPECT_NE(file.find("<logProbaHitMax>9.210340</logProbaHitMax>"), std::string::npos);
    EXPECT_NE(file.find("<clockNumber>true</clockNumber>"), std::string::npos);
    EXPECT_NE(file.find("<blackBackground>true</blackBackground>"), std::string::npos);
    EXPECT_NE(file.find("<transparency>none</transparency>"), std::string::npos);
    EXPECT_NE(file.find("<trueDensity>true</trueDensity>\n</parameters>"), std::string::npos);
    EXPECT_LT(file.find("imageSavedHeight"), file.find("animationSavedWidth"));
    EXPECT_LT(file.find("framesPerCycle"), file.find("logProbaHitMax"));

    // The fallback differs from the defaults in three fields, so a value wrongly taken from it
    // instead of from the file would show in the text comparison.
    Parameters other;
    other.frameWidth = 1;
    other.clockNumber = false;
    other.transparency = "alpha";
    Parameters back = Parameters::read(file, other);
    EXPECT_EQ(back.text(0), defaults.text(0));
    EXPECT_TRUE(Parameters::hasParameters(file));
    std::vector<std::string> keys;
    back.corrected(&keys);
    EXPECT_TRUE(keys.empty());
}

TEST(Parameters, ChangedValuesSurviveARoundTrip) {
    Parameters p;
    p.frameWidth = 800;
    p.frameHeight = 600;
    p.previewSize = 0.25f;
    p.pointsPerFrame = 12345;
    p.animationSavedWidth = 320;
    p.logProbaHitMax = 21.487562f;
    p.clockNumber = false;
    p.blackBackground = false;
    p.transparency = "one color";
    p.trueDensity = false;
    Parameters back = Parameters::read(asFile(p), Parameters());
    EXPECT_EQ(back.text(0), p.text(0));
    // The text keeps six decimals, which can shift the value by 0.0000005, and floats near 21 lie
    // about 0.000002 apart, hence the tolerance.
    EXPECT_NEAR(back.logProbaHitMax, 21.487562f, 1e-5);
}

TEST(Parameters, BooleansAreTrueOnlyForTheExactWordTrue) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"true", true},   {"True", false},  {"1", false}, {"TRUE", false},
                 {" true", false}, {"false", false}, {"", false}};
    // clockNumber is true by default, so a false result shows that the word was read and not that
    // the field was left alone.
    for (const Case& c : cases) {
        std::string file =
            std::string("<parameters><clockNumber>") + c.text + "</clockNumber></parameters>";
        EXPECT_EQ(Parameters::read(file, Parameters()).clockNumber, c.expected) << c.text;
    }
}

// Zero counts as no size given: with 321 x 234 in the fallback, a file with width 0 and no height
// reads as 321 x 234. The two fields fall back separately, so a file with only a height of 99
// gives 321 x 99.
TEST(Parameters, AnimationSizesKeepTheirValueWhenZeroOrMissing) {
    Parameters current;
    current.animationSavedWidth = 321;
    current.animationSavedHeight = 234;
    Parameters zero = Parameters::read(
        "<parameters><animationSavedWidth>0</animationSavedWidth></parameters>", current);
    EXPECT_EQ(zero.animationSavedWidth, 321);
    EXPECT_EQ(zero.animationSavedHeight, 234);
    Parameters set = Parameters::read(
        "<parameters><animationSavedHeight>99</animationSavedHeight></parameters>", current);
    EXPECT_EQ(set.animationSavedWidth, 321);
    EXPECT_EQ(set.animationSavedHeight, 99);
}

TEST(Parameters, MissingKeysReadAsZeroAndFalseThenCorrectionRestoresDefaults) {
    Parameters read = Parameters::read(
        "<parameters><framesPerCycle>7</framesPerCycle></parameters>", Parameters());
    // The fallback holds the defaults, yet these fields read as 0 or false: it does not fill them
    // in. Repairing them is left to corrected.
    EXPECT_EQ(read.frameWidth, 0);
    EXPECT_EQ(read.minimalBuiltPoints, 0);
    EXPECT_EQ(read.intervalFrame, 0);
    EXPECT_EQ(read.previewSize, 0.0f);
    EXPECT_FALSE(read.trueDensity);
    EXPECT_FALSE(read.blackBackground);
    EXPECT_EQ(read.transparency, "none");

    std::vector<std::string> keys;
    Parameters fixed = read.corrected(&keys);
    Parameters d;
    EXPECT_EQ(fixed.frameWidth, d.frameWidth);
    EXPECT_EQ(fixed.frameHeight, d.frameHeight);
    EXPECT_EQ(fixed.closeEdge, d.closeEdge);
    EXPECT_EQ(fixed.previewSize, d.previewSize);
    EXPECT_EQ(fixed.minimalBuiltPoints, d.minimalBuiltPoints);
    EXPECT_EQ(fixed.intervalFrame, d.intervalFrame);
    EXPECT_EQ(fixed.imageSavedWidth, d.imageSavedWidth);
    EXPECT_EQ(fixed.framesPerCycle, 7);
    EXPECT_FALSE(fixed.trueDensity) << "booleans are valid either way";
    // A key is listed when its value is replaced, not when it was missing from the file, so the
    // keys for which 0 is valid stay out.
    EXPECT_FALSE(contains(keys, "framesPerCycle"));
    EXPECT_FALSE(contains(keys, "intervalMotionDetection")) << "0 ms means look at every batch";
    EXPECT_FALSE(contains(keys, "logProbaHitMax")) << "0 accepts every pseudo-density hit";
    EXPECT_TRUE(contains(keys, "frameWidth"));
    EXPECT_TRUE(contains(keys, "pointsForFraming"));
}

TEST(Parameters, SkeletonTextIsNoParameterFile) {
    std::string skeleton = "<skeleton>\n    <systemType>linear</systemType>\n</skeleton>\n";
    EXPECT_FALSE(Parameters::hasParameters(skeleton));
    EXPECT_FALSE(Parameters::hasParameters("<parameters></parameters>"));
    EXPECT_TRUE(Parameters::hasParameters("junk <parameters>x</parameters> junk"));
}

// The space before 42 is skipped and abc is dropped; 0.5e0x is read up to the x, exponent
// included, which gives 0.5. Names are matched whole, so the space after alpha selects none.
TEST(Parameters, NumbersUseTheirLeadingNumericPart) {
    Parameters p = Parameters::read("<parameters><pointsPerFrame> 42abc</pointsPerFrame>"
                                    "<closeEdge>0.5e0x</closeEdge>"
                                    "<transparency>alpha </transparency></parameters>",
                                    Parameters());
    EXPECT_EQ(p.pointsPerFrame, 42);
    EXPECT_FLOAT_EQ(p.closeEdge, 0.5f);
    EXPECT_EQ(p.transparency, "none") << "only the exact names select a transparency";
}

// Many rows sit on either side of a limit, such as 15000 and 15001 for the frame width. The
// preview limit depends on the frame: at the default 600 x 450, 0.001 gives a height of 0.45 pixel
// and is replaced, while 0.01 gives 4.5 and stays.
TEST(Parameters, CorrectionReplacesEveryValueThatCannotWork) {
    struct Case {
        const char* key;
        const char* value;
        bool corrected;
    } cases[] = {
        {"frameWidth", "0", true},
        {"frameWidth", "-5", true},
        {"frameWidth", "15001", true},
        {"frameWidth", "15000", false},
        {"imageSavedWidth", "0", true},
        {"imageSavedHeight", "-1", true},
        {"imageSavedHeight", "15001", true},
        {"imageSavedWidth", "1", false},
        {"animationSavedWidth", "-3", true},
        {"animationSavedHeight", "20000", true},
        {"closeEdge", "0", true},
        {"closeEdge", "-0.1", true},
        {"closeEdge", "1.5", true},
        {"closeEdge", "1", false},
        {"closeEdge", "nan", true},
        {"previewSize", "0", true},
        {"previewSize", "1.01", true},
        {"previewSize", "0.001", true},
        {"previewSize", "0.01", false},
        {"minimalBuiltPoints", "0", true},
        {"minimalBuiltPoints", "4", true},
        {"minimalBuiltPoints", "5", false},
        {"pointsPerFrame", "0", true},
        {"pointsForFraming", "-1", true},
        {"pointsForFraming", "100000000", false},
        {"pointsForFraming", "100000001", true},
        {"pointsForFraming", "2147483647", true},
        {"intervalFrame", "0", true},
        {"intervalFrame", "-40", true},
        {"intervalFrame", "1", false},
        {"intervalMotionDetection", "-1", true},
        {"framesPerCycle", "1", true},
        {"framesPerCycle", "2", false},
        {"framesPerCycle", "1000", false},
        {"framesPerCycle", "1001", true},
        {"framesPerCycle", "100000", true},
        {"framesPerCycle", "99999999999", true},
        {"animationFraming", "-0.5", true},
        {"animationFraming", "2", true},
        {"animationFraming", "0", false},
        {"rotationShift", "inf", true},
        {"logProbaHitMax", "nan", true},
        {"logProbaHitMax", "21.487562", false},
    };
    const Parameters d;
    for (const Case& c : cases) {
        std::string file = asFile(d);
        std::string open = std::string("<") + c.key + ">";
        std::size_t at = file.find(open) + open.size();
        file.replace(at, file.find('<', at) - at, c.value);
        std::vector<std::string> keys;
        Parameters fixed = Parameters::read(file, d).corrected(&keys);
        EXPECT_EQ(contains(keys, c.key), c.corrected) << c.key << " = " << c.value;
        // The rest of the file holds defaults, so a correction must list this key alone; a side
        // effect on another field would raise the count.
        EXPECT_EQ(keys.size(), c.corrected ? 1u : 0u) << c.key << " = " << c.value;
        if (c.corrected) {
            EXPECT_EQ(fixed.text(0), d.text(0)) << c.key << " = " << c.value;
        }
    }
}

TEST(Parameters, PreviewSizeIsCheckedAgainstTheCorrectedFrame) {
    Parameters p;
    p.frameWidth = 0;
    p.frameHeight = 450;
    // The height decides here: 450 x 0.002 = 0.9 truncates to 0, although the repaired width would
    // pass with 600 x 0.002 = 1.2. The default 0.4 gives a height of 180.
    p.previewSize = 0.002f;
    std::vector<std::string> keys;
    Parameters fixed = p.corrected(&keys);
    EXPECT_EQ(fixed.frameWidth, 600);
    EXPECT_EQ(fixed.previewSize, 0.4f) << "450 x 0.002 is less than one pixel";
    EXPECT_TRUE(contains(keys, "previewSize"));
    EXPECT_GE(static_cast<int>(fixed.frameHeight * fixed.previewSize), 1);
}

namespace {

// Returns an edited copy, as the file is passed by value. The key must be present in the text; the
// brackets in the search keep it from matching a closing tag or a longer key.
std::string withValue(std::string file, const std::string& key, const std::string& value) {
    std::string open = "<" + key + ">";
    std::size_t at = file.find(open) + open.size();
    return file.replace(at, file.find('<', at) - at, value);
}

} // namespace

// Correcting the file of a corrected copy changes nothing: neither a value nor the list of the
// keys corrected, however tiny or huge the values of the first file were.
TEST(Parameters, CorrectionIsStableThroughTheFile) {
    const char* keys[] = {"frameWidth",
                          "frameHeight",
                          "closeEdge",
                          "previewSize",
                          "pointsForFraming",
                          "animationFraming",
                          "minimalBuiltPoints",
                          "pointsPerFrame",
                          "intervalFrame",
                          "intervalMotionDetection",
                          "rotationShift",
                          "imageSavedWidth",
                          "imageSavedHeight",
                          "animationSavedWidth",
                          "animationSavedHeight",
                          "framesPerCycle",
                          "logProbaHitMax"};
    // These aim at what a trip through six-decimal text can change: 0.0000004 is written as
    // 0.000000 and 0.0000005 lies on the rounding boundary, while 1e39 is beyond a float and
    // 99999999999 beyond an int. A value accepted before writing but rejected after reading would
    // appear in the second list.
    const char* values[] = {"0",          "1",           "2",          "3",        "-1",
                            "0.0000001",  "0.0000004",   "0.0000005",  "0.000001", "0.333333",
                            "0.999999",   "1.0000001",   "14999",      "15000",    "15001",
                            "1e30",       "3.4e38",      "1e39",       "-1e39",    "nan",
                            "2147483647", "99999999999", "-2147483648"};
    const Parameters d;
    // Small frames strain the preview size most, because both sides must keep at least one pixel
    // after truncation. At 1 x 1 the default 0.4 would give 0 pixels, so only 1 fits; at 2 x 2 it
    // takes at least 0.5.
    for (const std::string frame : {"600 450", "1 1", "1 2", "2 2", "2 15000", "3 1"}) {
        std::string sized = withValue(asFile(d), "frameWidth", frame.substr(0, frame.find(' ')));
        sized = withValue(sized, "frameHeight", frame.substr(frame.find(' ') + 1));
        for (const char* key : keys) {
            for (const char* value : values) {
                // The first pass may correct freely and its list is not kept; the second starts
                // from the written result and must find nothing left to do.
                Parameters once = Parameters::read(withValue(sized, key, value), d).corrected();
                std::vector<std::string> again;
                Parameters twice = Parameters::read(asFile(once), d).corrected(&again);
                EXPECT_TRUE(again.empty()) << frame << ", " << key << " = " << value << ": "
                                           << (again.empty() ? "" : again.front());
                EXPECT_EQ(twice.text(0), once.text(0)) << frame << ", " << key << " = " << value;
                EXPECT_GE(static_cast<int>(twice.frameWidth * twice.previewSize), 1);
                EXPECT_GE(static_cast<int>(twice.frameHeight * twice.previewSize), 1);
            }
        }
    }
}
