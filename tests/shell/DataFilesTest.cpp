/*
 * Checks the order in which a data file is looked up, using real files in a temporary folder. The
 * fixture makes the test's own work folder the current directory, and the test then adds files
 * step by step.
 */
#include "DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// A working directory and an installed data folder, each possibly holding the file.
class DataFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("torva-data-" + std::to_string(getpid()));
        fs::create_directories(root / "work");
        fs::create_directories(root / "installed");
        previous = fs::current_path();
        fs::current_path(root / "work");
    }
    void TearDown() override {
        // The current directory belongs to the whole process, so it is put back first; otherwise
        // the folder being removed would still be in use.
        fs::current_path(previous);
        fs::remove_all(root);
    }
    void touch(const fs::path& path) { std::ofstream(path) << "x"; }

    fs::path root, previous;
};

TEST_F(DataFilesTest, PrefersTheWorkingDirectoryThenTheInstalledFolder) {
    std::string installed = (root / "installed").string();
    // A name found nowhere comes back unchanged, exactly like one found in the working directory.
    EXPECT_EQ(DataFiles::locate("manual_en.html", installed), "manual_en.html");
    touch(root / "installed" / "manual_en.html");
    EXPECT_EQ(DataFiles::locate("manual_en.html", installed), installed + "/manual_en.html");
    touch(root / "work" / "manual_en.html");
    EXPECT_EQ(DataFiles::locate("manual_en.html", installed), "manual_en.html");
    // Folders are located like files, and an empty installed path leaves the bare name.
    fs::create_directories(root / "installed" / "locale");
    EXPECT_EQ(DataFiles::locate("locale", installed), installed + "/locale");
    EXPECT_EQ(DataFiles::locate("locale", ""), "locale");
}
