/*
 * Creates, publishes or removes the temporary file that stands in for a target path. A caller runs
 * create(), writes its data to temporaryPath() and then calls commit(). The member temporary holds
 * the state: it is empty before create() and after commit() or discard(), so the destructor
 * removes just a file that was not committed.
 */
#include "OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    // "out.png" gives ".", "/out.png" gives "/" and "a/b.png" gives "a".
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason() {
    return std::strerror(errno);
}

mode_t permissionsFor(const std::string& target) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    // The mask can be read only by setting it, so the old one is put back at once; a mask of 022
    // makes a new file 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool flushToDisk(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    bool ok = fsync(fd) == 0;
    // close() stands first so that the descriptor is released even when fsync() failed.
    return close(fd) == 0 && ok;
}

} // namespace

OutputFile::OutputFile(std::string path) : target(std::move(path)) {}

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::create(std::string& error) {
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        error = "output '" + target + "' is a folder";
        return false;
    }
    // The rename needs only the folder's permission: a write-protected target is refused here.
    if (faccessat(AT_FDCWD, target.c_str(), F_OK, AT_EACCESS) == 0 &&
        faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = "output '" + target + "' is write-protected";
        return false;
    }
    std::string folder = folderOf(target);
    std::string pattern = folder + "/.torva-render-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot write to folder '" + folder + "': " + reason();
        return false;
    }
    close(fd);
    temporary = name.data();
    return true;
}

bool OutputFile::commit(std::string& error) {
    if (temporary.empty()) {
        error = "no output was written";
        return false;
    }
    // mkstemp() creates the file with mode 0600, hence the chmod. The flush precedes the rename so
    // that the data are on disk before the target's name points to them.
    if (chmod(temporary.c_str(), permissionsFor(target)) != 0 || !flushToDisk(temporary) ||
        rename(temporary.c_str(), target.c_str()) != 0) {
        error = "cannot write '" + target + "': " + reason();
        discard();
        return false;
    }
    temporary.clear();
    return true;
}

void OutputFile::discard() {
    if (temporary.empty())
        return;
    unlink(temporary.c_str());
    temporary.clear();
}
