/*
 * Checks what happens at startup with the parameter file and the skeleton file, above all which
 * problems are reported and what stays in force after them. Each test writes a small file, gives
 * its path and a string stream to StartupFiles, and compares the messages collected there with the
 * resulting state. One part needs no window and reads just the size of the drawing area; the
 * others apply parameters or a skeleton to the window of the fixture.
 */
#include "StartupFiles.h"
#include "TorvaFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
fs::path writeFile(const std::string& name, const std::string& text) {
    fs::path path =
        fs::temp_directory_path() / ("torva-startup-" + std::to_string(getpid()) + "-" + name);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. Removing it is left to the caller.
    std::ofstream(path) << text;
    return path;
}

struct SystemCase {
    const char* system; // the system description in an otherwise complete parameter file
    bool usable;
};

struct SizeCase {
    const char* text; // nullptr: no file
    int width, height;
    bool reported;
};
} // namespace

TEST(StartupFiles, DrawingAreaSizeFromTheParameterFile) {
    // An absent or empty file is silent. Width and height fall back separately: 90000 is refused
    // while the 300 beside it is used. Keys count only inside the parameters element, so the 700
    // after it is ignored.
    const SizeCase cases[] = {
        {nullptr, 600, 450, false},
        {"", 600, 450, false},
        {"<parameters><frameWidth>800</frameWidth><frameHeight>600</frameHeight></parameters>", 800,
         600, false},
        {"<parameters><frameWidth>800</frameWidth></parameters>", 800, 450, true},
        {"<parameters><frameWidth>-3</frameWidth><frameHeight>abc</frameHeight></parameters>", 600,
         450, true},
        {"<parameters><frameWidth>90000</frameWidth><frameHeight>300</frameHeight></parameters>",
         600, 300, true},
        {"<skeleton><nbFunction>2</nbFunction></skeleton>", 600, 450, true},
        {"<parameters></parameters><frameWidth>700</frameWidth>", 600, 450, true},
    };
    int n = 0;
    for (const SizeCase& c : cases) {
        fs::path path = c.text ? writeFile("size" + std::to_string(n++), c.text) : "/nonexistent";
        std::ostringstream errors;
        StartupFiles files(path.string(), errors);
        // Zero is none of the expected sizes, so both values must be set by the call.
        int width = 0, height = 0;
        files.drawingAreaSize(width, height);
        std::string shown = c.text ? c.text : "(no file)";
        EXPECT_EQ(width, c.width) << shown;
        EXPECT_EQ(height, c.height) << shown;
        EXPECT_EQ(!errors.str().empty(), c.reported) << shown << ": " << errors.str();
        if (c.text)
            fs::remove(path);
    }
}

using StartupSettings = TorvaFixture;

TEST_F(StartupSettings, AFileWithoutParametersIsReportedAndNotApplied) {
    fs::path path = writeFile("skeleton.xml", "<skeleton><clockNumber>false</clockNumber>"
                                              "<frameWidth>800</frameWidth></skeleton>");
    std::ostringstream errors;
    StartupFiles files(path.string(), errors);
    files.applyParameters(*window);
    // The message is compared in full, so anything reported besides the failure to open would fail
    // here.
    EXPECT_EQ(errors.str(), "Failed to open: " + path.string() + "\n");
    // The file says false, so true shows that its keys were not applied; likewise the width below
    // stays 600 despite the 800.
    EXPECT_TRUE(window->clockNumber);
    int width, height;
    files.drawingAreaSize(width, height);
    EXPECT_EQ(width, 600);
    fs::remove(path);
}

TEST_F(StartupSettings, AnUnusableSystemIsReportedOnItsOwnAndKept) {
    const SystemCase cases[] = {
        {"<systemType>sinusoidal</systemType>", true},
        {"", false},
        {"<systemType>spiral</systemType>", false},
        {"<systemType><formula><nextX>+</nextX><nextY>y</nextY></formula></systemType>", false},
    };
    // A full set of valid settings leaves the system description as the only possible cause of a
    // message.
    const std::string settings = window->parameters().text(0);
    for (const SystemCase& c : cases) {
        // Neither the linear default nor the sinusoidal type of the usable case, so a kept system
        // can be told from a reset and from a loaded one.
        systemType = SystemType::juliaLinear;
        fs::path path =
            writeFile("system.xml", "<parameters>" + settings + c.system + "</parameters>");
        std::ostringstream errors;
        StartupFiles(path.string(), errors).applyParameters(*window);
        std::string expected = c.usable ? ""
                                        : "The system description in " + path.string() +
                                              " could not be used; the system stays as it "
                                              "was.\n";
        EXPECT_EQ(errors.str(), expected) << c.system;
        EXPECT_EQ(systemType, c.usable ? SystemType::sinusoidal : SystemType::juliaLinear)
            << c.system;
        fs::remove(path);
    }
}

TEST_F(StartupSettings, TheSystemIsNotCountedAmongTheValuesReplacedByDefaults) {
    // Nearly all keys and the system are missing, so both kinds of message must appear, each on a
    // line of its own.
    fs::path path = writeFile("sizes.xml", "<parameters><frameWidth>800</frameWidth><frameHeight>"
                                           "600</frameHeight></parameters>");
    std::ostringstream errors;
    StartupFiles(path.string(), errors).applyParameters(*window);
    const std::string shown = errors.str();
    // Position 0 ties the match to the start of the text: the system message comes first.
    EXPECT_EQ(shown.rfind("The system description in " + path.string() + " could not be used", 0),
              0u)
        << shown;
    EXPECT_NE(shown.find("\nUnusable values in " + path.string() + " were replaced by defaults: "),
              std::string::npos)
        << shown;
    // The list of replaced values must not repeat the system under its key name.
    EXPECT_EQ(shown.find("systemType"), std::string::npos) << shown;
    fs::remove(path);
}

TEST_F(StartupSettings, TheSkeletonFileReplacesTheDragonOrIsReported) {
    Skeleton triangle("triangle");
    fs::path good = writeFile("triangle.ifs", triangle.toText(0, false));
    std::ostringstream quiet;
    // The parameter file does not exist here either, and the empty stream below shows that this
    // alone is not reported.
    StartupFiles files("/nonexistent", quiet);
    files.applySkeleton(*window, good.string());
    EXPECT_EQ(window->skeleton.toText(0, false), triangle.toText(0, false));
    EXPECT_EQ(quiet.str(), "");

    std::ostringstream errors;
    StartupFiles again("/nonexistent", errors);
    // The window still holds the triangle from above, so a reset to the default skeleton would be
    // noticed as well as a damaged one.
    again.applySkeleton(*window, "/nonexistent/tree.ifs");
    EXPECT_EQ(errors.str(), "Failed to open: /nonexistent/tree.ifs\n");
    EXPECT_EQ(window->skeleton.toText(0, false), triangle.toText(0, false))
        << "a failed read leaves the skeleton as it was";
    // The file can be removed now, since the window keeps the skeleton it read and not the file.
    fs::remove(good);
}
