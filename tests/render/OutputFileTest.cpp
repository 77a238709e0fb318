/*
 * Checks that an output file is written under a temporary name and takes the place of its target
 * only on commit. Each test gets its own folder and counts the entries in it, which reveals a
 * forgotten temporary file. The sequence is create, write to temporaryPath, then commit;
 * discarding or destroying the object instead must leave an existing target as it was. Targets
 * that cannot be written must be refused by create already.
 */
#include "OutputFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class OutputFileTest : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id and test name keep parallel runs apart; a folder left by an earlier run
        // is cleared first.
        folder = fs::temp_directory_path() /
                 ("torva-output-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // One test takes away write permission, without which the contents could not be removed.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    }
};

} // namespace

TEST_F(OutputFileTest, CommitReplacesTheTargetOnlyAtTheEnd) {
    fs::path target = folder / "out.png";
    write(target, "old picture");
    std::string error;
    OutputFile out(target.string());
    ASSERT_TRUE(out.create(error)) << error;
    // A temporary file in the target's own folder is on the same file system, so it can be renamed
    // into place without copying.
    EXPECT_EQ(fs::path(out.temporaryPath()).parent_path(), folder);
    write(out.temporaryPath(), "new");
    EXPECT_EQ(read(target), "old picture");
    ASSERT_TRUE(out.commit(error)) << error;
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(entries(), 1);
}

TEST_F(OutputFileTest, DiscardAndDestructionLeaveNothingAndKeepTheOldFile) {
    fs::path target = folder / "out.pgm";
    write(target, "keep me");
    std::string error;
    {
        OutputFile out(target.string());
        ASSERT_TRUE(out.create(error));
        write(out.temporaryPath(), "partial");
    }
    // The block above ended without a commit, so the destructor had to clean up.
    EXPECT_EQ(read(target), "keep me");
    EXPECT_EQ(entries(), 1);
    fs::path fresh = folder / "fresh.bmp";
    OutputFile out(fresh.string());
    ASSERT_TRUE(out.create(error));
    out.discard();
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(entries(), 1);
}

TEST_F(OutputFileTest, CommittedFileGetsOrdinaryPermissions) {
    fs::path target = folder / "image.png";
    std::string error;
    // The mask is fixed to make the result predictable: 0666 without the bits of 022 is 0644.
    mode_t old = umask(022);
    OutputFile out(target.string());
    ASSERT_TRUE(out.create(error));
    ASSERT_TRUE(out.commit(error)) << error;
    umask(old);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(OutputFileTest, RefusesFoldersAndUnwritablePlaces) {
    std::string error;
    OutputFile folderTarget(folder.string());
    EXPECT_FALSE(folderTarget.create(error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;

    OutputFile missing((folder / "no" / "such" / "out.png").string());
    EXPECT_FALSE(missing.create(error));
    EXPECT_NE(error.find("cannot write to folder"), std::string::npos) << error;

    // Root is not bound by folder permissions, so the refusal can be tested only as another user.
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        OutputFile locked((folder / "out.png").string());
        EXPECT_FALSE(locked.create(error));
    }
}

TEST_F(OutputFileTest, AWriteProtectedTargetIsRefusedAndKept) {
    fs::path target = folder / "kept.png";
    write(target, "protected");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder is open to all, so the child could create files in it; only the protected target
    // can be the cause of the refusal.
    fs::permissions(folder, fs::perms::all);
    // A child without superuser rights (root gives them up for nobody), so permissions apply.
    pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // do so.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        std::string error;
        OutputFile out(target.string());
        bool refused = !out.create(error) && error.find("write-protected") != std::string::npos;
        // _exit skips the test framework's cleanup in the child. Status 0 means refused with no
        // file left over, 1 a wrong result, and 2 that the rights could not be given up; the
        // parent accepts only 0.
        _exit(refused && entries() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(target), "protected");
}
