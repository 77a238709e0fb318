/*
 * Checks AtomicFile against a real folder: create prepares a staging file, the test writes to
 * temporaryPath, and commit puts the result at the target. The cases cover discarding,
 * permissions, refusals with a message, and targets whose other names or links have to survive.
 * Each test works in its own folder, and counting that folder's entries shows whether a staging
 * file was left behind. Where permissions must apply even when the tests run as root, the work
 * goes to a forked child that becomes nobody and reports through its exit status.
 */
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        // The process id and the test name keep test programs running side by side out of each
        // other's folder.
        folder = fs::temp_directory_path() /
                 ("torva-atomic-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An interrupted run may have left a folder under a process id that is now used again.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // A test may leave the folder without write permission, and then remove_all could not
        // delete what is in it.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    static void write(const fs::path& path, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the caller goes on.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts direct children only; a staging file beside the target would add one.
    int entries() const {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    }
};

} // namespace

TEST_F(AtomicFileTest, CommitReplacesTheTargetOnlyAtTheEnd) {
    fs::path target = folder / "out.png";
    write(target, "old picture");
    std::string error;
    AtomicFile out(target.string());
    ASSERT_TRUE(out.create(error)) << error;
    EXPECT_EQ(fs::path(out.temporaryPath()).parent_path(), folder);
    write(out.temporaryPath(), "new");
    // Until commit, a reader of the target still sees the complete old picture.
    EXPECT_EQ(read(target), "old picture");
    ASSERT_TRUE(out.commit(error)) << error;
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(entries(), 1);
}

TEST_F(AtomicFileTest, DiscardAndDestructionLeaveNothingAndKeepTheOldFile) {
    fs::path target = folder / "out.pgm";
    write(target, "keep me");
    std::string error;
    {
        // The inner scope ends without commit or discard, so the destructor alone has to clean up.
        AtomicFile out(target.string());
        ASSERT_TRUE(out.create(error));
        write(out.temporaryPath(), "partial");
    }
    EXPECT_EQ(read(target), "keep me");
    EXPECT_EQ(entries(), 1);
    fs::path fresh = folder / "fresh.bmp";
    AtomicFile out(fresh.string());
    ASSERT_TRUE(out.create(error));
    out.discard();
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(entries(), 1);
}

TEST_F(AtomicFileTest, CommittedFileGetsOrdinaryPermissions) {
    fs::path target = folder / "image.png";
    std::string error;
    // Fixes the expected mode whatever umask the tests were started with: 0666 without the bits of
    // 022 is 0644. A staging file left at a private mode such as 0600 would fail the check below.
    mode_t old = umask(022);
    AtomicFile out(target.string());
    ASSERT_TRUE(out.create(error));
    ASSERT_TRUE(out.commit(error)) << error;
    umask(old);
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(AtomicFileTest, RefusesFoldersAndUnwritablePlaces) {
    std::string error;
    AtomicFile folderTarget(folder.string());
    EXPECT_FALSE(folderTarget.create(error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;

    AtomicFile missing((folder / "no" / "such" / "out.png").string());
    EXPECT_FALSE(missing.create(error));
    EXPECT_NE(error.find("cannot write to folder"), std::string::npos) << error;

    // Root passes permission checks, so a read-only folder would not stop it.
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        AtomicFile locked((folder / "out.png").string());
        EXPECT_FALSE(locked.create(error));
    }
}

TEST_F(AtomicFileTest, AWriteProtectedTargetIsRefusedAndKept) {
    fs::path target = folder / "kept.png";
    write(target, "protected");
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Everyone may write in the folder, so a refusal can come only from the mode of the target
    // itself. A plain rename over the target would succeed here.
    fs::permissions(folder, fs::perms::all);
    // A child without superuser rights (root gives them up for nobody), so permissions apply.
    pid_t child = fork();
    if (child == 0) {
        // The group goes first: after setuid the process would no longer have the right to change
        // it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        std::string error;
        AtomicFile out(target.string());
        bool refused = !out.create(error) && error.find("write-protected") != std::string::npos;
        // The child leaves by _exit so that it does not run the rest of the test program; the
        // verdict travels as status 0 or 1. One entry means the refused create left no staging
        // file.
        _exit(refused && entries() == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read(target), "protected");
}

namespace {

// Follows links. Gives 0 when stat fails, so two missing paths compare equal; the hard link case
// also reads b, which shows that the file is there.
ino_t inodeOf(const fs::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Runs body in a child without superuser rights (root gives them up for nobody), so that
// permissions apply; true when body returned true.
bool unprivileged(const std::function<bool()>& body) {
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        // A failed EXPECT in the child would not reach the parent's test result, so body has to
        // return its verdict.
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Stages "new picture" for target and commits it; false when anything failed or the staging
// file was not where it should be (beside the target, or elsewhere when written in place).
bool commitStaged(const fs::path& target, bool inPlace) {
    std::string error;
    AtomicFile out(target.string());
    if (!out.create(error))
        return false;
    const bool besideTarget = fs::path(out.temporaryPath()).parent_path() == target.parent_path();
    // The file must be closed before commit, which the end of this statement does.
    std::ofstream(out.temporaryPath(), std::ios::binary) << "new picture";
    // The two flags must differ: with inPlace true the staging file has to lie outside the
    // target's folder, with false beside the target. In the wrong place, commit is not even tried.
    return besideTarget != inPlace && out.commit(error);
}

} // namespace

// A staged render put in place keeps the file the user has: its other names, the link to it,
// a file in a folder this process may not change; it is then staged outside that folder.
TEST_F(AtomicFileTest, CommitKeepsTheFileTheUserHas) {
    const fs::path a = folder / "a.png", b = folder / "b.png", link = folder / "link.png";
    // In each row the new picture must end up in b, directly or through a second name or link;
    // check then tests what else had to survive.
    const struct {
        const char* name;
        std::function<void()> setup;
        fs::path target;
        bool inPlace;
        bool asNobody;
        std::function<void()> check;
    } cases[] = {
        {"hard link",
         [&] {
             write(a, "old");
             fs::create_hard_link(a, b);
         },
         a, true, false, [&] { EXPECT_EQ(inodeOf(a), inodeOf(b)); }},
        {"link to a file",
         [&] {
             write(b, "old");
             // The relative link text is resolved from the folder that holds the link, so it leads
             // to b.
             fs::create_symlink("b.png", link);
         },
         link, false, false, [&] { EXPECT_TRUE(fs::is_symlink(link)); }},
        {"link to a file not there yet", [&] { fs::create_symlink("b.png", link); }, link, true,
         false, [&] { EXPECT_TRUE(fs::is_symlink(link)); }},
        {"folder that may not be written",
         [&] {
             write(b, "old");
             // Nobody may write into b itself but may not add or rename entries in a folder of
             // mode 0755, which rules out staging beside the target.
             fs::permissions(b, fs::perms::all);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         },
         b, true, true, [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        // Where b does not exist yet, commit adds it: the link alone counts 1, plus 1 for b, gives
        // the 2 entries expected afterwards.
        const int before = entries() + (fs::exists(b) ? 0 : 1);
        auto commit = [&] { return commitStaged(c.target, c.inPlace); };
        EXPECT_TRUE(c.asNobody ? unprivileged(commit) : commit());
        EXPECT_EQ(read(b), "new picture");
        EXPECT_EQ(entries(), before) << "a staging file was left behind";
        c.check();
        fs::permissions(folder, fs::perms::owner_all);
        // Rows reuse the same names, so each must start without them. Removing a link leaves its
        // target alone, and a name that is missing is no error.
        for (const fs::path& p : {a, b, link})
            fs::remove(p);
    }
}
