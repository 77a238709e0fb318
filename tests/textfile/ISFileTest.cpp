/*
 * Checks how IS reads and saves files, using real files, links and pipes in a temporary folder.
 * Most tests save through saveString, which replaces the content, or saveStringtoFile, which
 * appends, then compare the text, mode, inode or folder listing with what must have survived.
 * Failures are provoked in forked children, either by a file size limit or by giving up root
 * rights, so that the test process keeps its own limits and rights. A child's result comes back as
 * its exit status, and its printed text through a pipe.
 */
#include "IS.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A fresh folder for each test, removed with everything in it afterwards.
class ISFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the name it chose over the X characters.
        char pattern[] = "/tmp/torva-isfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // The list is complete before the first removal, so deleting does not disturb the
        // directory reading. Only a flat folder is cleared: rmdir fails while anything remains.
        for (const std::string& name : entries())
            std::remove((folder + "/" + name).c_str());
        ::rmdir(folder.c_str());
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    // The order is whatever readdir gives, so comparing the whole list is reliable only for at
    // most one expected name. A folder that cannot be opened gives an empty list.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                // Copied at once, since the next readdir may overwrite the entry.
                std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(dir);
        }
        return names;
    }

    // Gives the permission bits without the file type, following links; 0 also stands for a failed
    // stat.
    static mode_t modeOf(const std::string& name) {
        struct stat st;
        return ::stat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    std::string folder;
};

// What the parent learns of a child's save: returned is true only if the child ended normally with
// status 0, so a crash counts as a failed save.
struct ChildResult {
    bool returned;
    std::string output;
};

// Runs a save in a child process whose files may not grow beyond limit bytes, so that its
// writes fail partway as on a full disk; gives what it returned and printed.
ChildResult runWithFileSizeLimit(rlim_t limit, const std::function<bool()>& save) {
    int pipeEnds[2];
    // Callers expect a failed save, so true here makes their test fail instead of passing without
    // a child having run.
    if (::pipe(pipeEnds) != 0)
        return {true, "pipe failed"};
    // Text still buffered at the fork would be copied into the child and turn up in the captured
    // output.
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        // By default this signal kills a process that exceeds the limit; ignored, the write
        // returns an error that the save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl;
        ::getrlimit(RLIMIT_FSIZE, &rl);
        // Only the soft limit is lowered. It applies to regular files, so the message sent through
        // the pipe is not cut.
        rl.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &rl);
        bool ok = save();
        // _exit does not flush stdio, so without this the error message would be lost.
        std::fflush(stdout);
        ::_exit(ok ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    ssize_t got;
    // Reads until end of file, which comes only once no process holds the write end; that is why
    // the parent closed its own copy first. Waiting for the child before reading could hang if its
    // output filled the pipe.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, output};
}

// Runs a save in a child process that holds no superuser rights (root gives them up for the
// nobody account), so that file permissions apply; gives what the save returned.
bool runUnprivileged(const std::function<bool()>& save) {
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
        // The group has to change while the process is still root.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(ISFile, SaveStringWritesTheBytesUnchanged) {
    // The length is given because the plain constructor would stop at the embedded NUL, after 9
    // bytes. 24 covers the 23 characters written here and the literal's closing NUL.
    std::string text("line one\n\0binary\r\n\xff end", 24);
    ASSERT_TRUE(IS::saveString(path("a.ifs"), text));
    EXPECT_EQ(IS::readFile(path("a.ifs")), text);
    EXPECT_EQ(entries(), std::vector<std::string>{"a.ifs"});
}

// If the file were overwritten without being cut, 4997 old bytes would follow the three new ones.
TEST_F(ISFile, SaveStringOverALongerFileLeavesNoTraceOfIt) {
    ASSERT_TRUE(IS::saveString(path("a.ifs"), std::string(5000, 'o')));
    ASSERT_TRUE(IS::saveString(path("a.ifs"), "new"));
    EXPECT_EQ(IS::readFile(path("a.ifs")), "new");
}

TEST_F(ISFile, SaveWritesTheWriterText) {
    IS writer;
    writer.put("nbFunction", 2);
    ASSERT_TRUE(writer.save(path("s.ifs")));
    EXPECT_EQ(IS::readFile(path("s.ifs")), "<nbFunction>2</nbFunction>\n");
}

// A missing file, a folder and an empty file give the same result, so callers cannot tell them
// apart by the text.
TEST_F(ISFile, ReadFileGivesEmptyTextWhenThereIsNoReadableFile) {
    EXPECT_EQ(IS::readFile(path("missing.ifs")), "");
    EXPECT_EQ(IS::readFile(folder), "");
    ASSERT_TRUE(IS::saveString(path("empty"), ""));
    EXPECT_EQ(IS::readFile(path("empty")), "");
}

TEST_F(ISFile, FailedSavesReportOnStandardOutputAndReturnFalse) {
    std::string name = path("no/such/folder/a.ifs");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(IS::saveString(name, "text"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "!! Error in IS::saveString !!\n!! File: " + name + " not saved.  !!\n");

    // Only one capture of standard output can be active, so the first had to be fetched before
    // this one starts.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(IS::saveStringtoFile(name, "text"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "!! Error in IS::saveStringtoFile !!\n!! File: " + name + " not updated.  !!\n");
}

TEST_F(ISFile, SaveStringThatFailsMidwayKeepsTheOldFile) {
    std::string name = path("kept.ifs");
    ASSERT_TRUE(IS::saveString(name, "old content\n"));
    std::string big(10000, 'n');
    // The 12 old bytes fit under the limit of 100 and the 10000 new ones do not, so the failure
    // comes while the new content is being saved.
    ChildResult result = runWithFileSizeLimit(100, [&] { return IS::saveString(name, big); });
    EXPECT_FALSE(result.returned);
    EXPECT_EQ(result.output,
              "!! Error in IS::saveString !!\n!! File: " + name + " not saved.  !!\n");
    EXPECT_EQ(IS::readFile(name), "old content\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"kept.ifs"});
}

TEST_F(ISFile, SaveStringtoFileThatFailsMidwayKeepsTheOldFile) {
    std::string name = path("log.txt");
    ASSERT_TRUE(IS::saveString(name, "first\n"));
    std::string big(10000, 'n');
    // Appending starts at byte 6, so up to 94 new bytes could fit before the limit; none of them
    // may remain in the file.
    ChildResult result = runWithFileSizeLimit(100, [&] { return IS::saveStringtoFile(name, big); });
    EXPECT_FALSE(result.returned);
    EXPECT_EQ(result.output,
              "!! Error in IS::saveStringtoFile !!\n!! File: " + name + " not updated.  !!\n");
    EXPECT_EQ(IS::readFile(name), "first\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"log.txt"});
}

TEST_F(ISFile, SaveStringtoFileAppendsAndCreates) {
    std::string name = path("fractint.ifs");
    ASSERT_TRUE(IS::saveStringtoFile(name, "one\n"));
    ASSERT_TRUE(IS::saveStringtoFile(name, "two\n"));
    EXPECT_EQ(IS::readFile(name), "one\ntwo\n");
}

TEST_F(ISFile, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    // A new file gets 0666 without the bits of 027, which is 0640. The old umask is put back
    // before the assertion, which could leave the test early.
    mode_t old = ::umask(027);
    bool saved = IS::saveString(path("new.ifs"), "x");
    ::umask(old);
    ASSERT_TRUE(saved);
    EXPECT_EQ(modeOf(path("new.ifs")), 0640u);

    // 0604 is not what a new file would get under a common umask such as 022, so finding it again
    // shows that the mode was kept.
    ASSERT_EQ(::chmod(path("new.ifs").c_str(), 0604), 0);
    ASSERT_TRUE(IS::saveString(path("new.ifs"), "y"));
    EXPECT_EQ(modeOf(path("new.ifs")), 0604u);
    ASSERT_TRUE(IS::saveStringtoFile(path("new.ifs"), "z"));
    EXPECT_EQ(modeOf(path("new.ifs")), 0604u);
    EXPECT_EQ(IS::readFile(path("new.ifs")), "yz");
}

TEST_F(ISFile, SavingThroughASymbolicLinkChangesTheFileItPointsTo) {
    ASSERT_TRUE(IS::saveString(path("real.ifs"), "old"));
    ASSERT_EQ(::symlink("real.ifs", path("link.ifs").c_str()), 0);
    ASSERT_TRUE(IS::saveString(path("link.ifs"), "new"));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not show that the link had
    // been replaced by a file.
    ASSERT_EQ(::lstat(path("link.ifs").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(IS::readFile(path("real.ifs")), "new");
}

TEST_F(ISFile, SavingToAPipeWritesIntoIt) {
    std::string name = path("pipe");
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe normally blocks until the other end is opened too, so reading and writing
    // need separate threads. received may be looked at only after join.
    std::thread reader([&] { received = IS::readFile(name); });
    bool saved = IS::saveString(name, "through the pipe");
    reader.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(received, "through the pipe");
    struct stat st;
    ASSERT_EQ(::lstat(name.c_str(), &st), 0);
    // Renaming a new file over the pipe would have left a regular file here.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(ISFile, AWriteProtectedFileIsNeitherReplacedNorExtended) {
    // mkdtemp makes the folder private to its owner, and nobody could not even enter it. With 0777
    // a rename over the file would be allowed, so the refusal must come from the file's own mode.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string name = path("kept.ifs");
    ASSERT_TRUE(IS::saveString(name, "protected"));
    ASSERT_EQ(::chmod(name.c_str(), 0444), 0);
    EXPECT_FALSE(runUnprivileged([&] { return IS::saveString(name, "new"); }));
    EXPECT_FALSE(runUnprivileged([&] { return IS::saveStringtoFile(name, "more"); }));
    EXPECT_EQ(IS::readFile(name), "protected");
    EXPECT_EQ(modeOf(name), 0444u);
    // This success shows that the two refusals above were not caused by a child unable to give up
    // its rights or to use the folder.
    EXPECT_TRUE(runUnprivileged([&] { return IS::saveString(path("fresh.ifs"), "new"); }));
    EXPECT_EQ(IS::readFile(path("fresh.ifs")), "new");
}

namespace {

// Equal inodes in the one test folder mean two names of the same file. A failed stat gives 0.
ino_t inodeOf(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 ? st.st_ino : 0;
}

bool isLink(const std::string& name) {
    struct stat st;
    return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

// Where renaming a new file over the old one would not keep the file the user has (its other
// names, the link, a folder that may not be changed), the save writes into it in place.
TEST_F(ISFile, SavesKeepTheFileTheUserHas) {
    const std::string a = path("a.ifs"), b = path("b.ifs"), link = path("link.ifs");
    // setup and check run in the test process, and save's result must be true in every row, so a
    // row that expects more than a successful save puts the condition into save itself.
    const struct {
        const char* name;
        std::function<void()> setup;
        std::function<bool()> save;
        std::function<void()> check;
    } cases[] = {
        {"hard link",
         [&] {
             // The old text has 20 bytes and the new one 3, so writing in place must also cut off
             // the rest.
             IS::saveString(a, "a longer old content");
             ::link(a.c_str(), b.c_str());
         },
         [&] { return IS::saveString(a, "new"); },
         [&] {
             EXPECT_EQ(IS::readFile(b), "new");
             EXPECT_EQ(inodeOf(a), inodeOf(b));
         }},
        {"hard link, appended",
         [&] {
             IS::saveString(a, "one\n");
             ::link(a.c_str(), b.c_str());
         },
         [&] { return IS::saveStringtoFile(a, "two\n"); },
         [&] {
             EXPECT_EQ(IS::readFile(b), "one\ntwo\n");
             EXPECT_EQ(inodeOf(a), inodeOf(b));
         }},
        {"symbolic link to a file not there yet", [&] { ::symlink("b.ifs", link.c_str()); },
         [&] { return IS::saveString(link, "new"); },
         [&] {
             // A rename onto the link's name would replace the link and leave b missing.
             EXPECT_TRUE(isLink(link));
             EXPECT_EQ(IS::readFile(b), "new");
         }},
        {"symbolic link to a file not there yet, appended",
         [&] { ::symlink("b.ifs", link.c_str()); },
         [&] { return IS::saveStringtoFile(link, "new"); },
         [&] {
             EXPECT_TRUE(isLink(link));
             EXPECT_EQ(IS::readFile(b), "new");
         }},
        {"appending keeps the file", [&] { IS::saveString(a, "one\n"); },
         [&] {
             // Compared inside save because the inode from before the append is known only here.
             ino_t before = inodeOf(a);
             return IS::saveStringtoFile(a, "two\n") && inodeOf(a) == before;
         },
         [&] { EXPECT_EQ(IS::readFile(a), "one\ntwo\n"); }},
        {"writable file in a folder that may not be written",
         [&] {
             IS::saveString(a, "old content");
             ::chmod(a.c_str(), 0666);
             ::chmod(folder.c_str(), 0555);
         },
         [&] {
             // The 0555 folder allows no new or renamed entries, but the 0666 file can be written.
             // Replacing and then appending gives "new" and then "new+".
             return runUnprivileged([&] { return IS::saveString(a, "new"); }) &&
                    runUnprivileged([&] { return IS::saveStringtoFile(a, "+"); });
         },
         [&] { EXPECT_EQ(IS::readFile(a), "new+"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        EXPECT_TRUE(c.save());
        c.check();
        ::chmod(folder.c_str(), 0700);
        // The folder is writable again by now, so these removals work without root rights. Names a
        // row did not create simply fail to unlink, and whatever remains afterwards is a stray
        // staging file.
        for (const std::string& name : {a, b, link})
            ::unlink(name.c_str());
        EXPECT_TRUE(entries().empty()) << "a staging file was left behind";
    }
}

// A save in place that cannot get the room it needs fails before it touches the old content.
TEST_F(ISFile, SaveInPlaceThatCannotGrowKeepsTheOldFile) {
    const std::string a = path("a.ifs"), b = path("b.ifs");
    ASSERT_TRUE(IS::saveString(a, "old content\n"));
    // The second name forces the save to write in place, where no untouched copy remains to fall
    // back on.
    ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
    std::string big(10000, 'n');
    EXPECT_FALSE(runWithFileSizeLimit(100, [&] { return IS::saveString(a, big); }).returned);
    // Appending would need 12 + 10000 bytes, also far above the limit of 100.
    EXPECT_FALSE(runWithFileSizeLimit(100, [&] { return IS::saveStringtoFile(a, big); }).returned);
    // Read through the other name, so a save that had separated the two files could not hide
    // damage to the old one.
    EXPECT_EQ(IS::readFile(b), "old content\n");
    EXPECT_EQ(inodeOf(a), inodeOf(b));
}
