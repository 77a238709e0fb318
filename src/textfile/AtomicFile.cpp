#include "AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool closeChecked(int fd) {
    return ::close(fd) == 0 || errno == EINTR;
}

// The process's file-creation mask, read without changing it where the system allows.
mode_t currentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The file a write to filename really changes: a symbolic link is followed, as open would do,
// so that the link itself survives the rename.
std::string resolvedTarget(const std::string& filename) {
    struct stat st;
    if (::lstat(filename.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return filename;
    char* real = ::realpath(filename.c_str(), nullptr);
    if (!real)
        return filename;
    std::string result(real);
    std::free(real);
    return result;
}

std::string temporaryPattern(const std::string& target) {
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + base.substr(0, 200) + ".tmp-XXXXXX";
}

// Devices, pipes and the like cannot be renamed over: they are written directly.
bool writeInPlace(const std::string& target, const std::string& text, int flags) {
    int fd = ::open(target.c_str(), O_WRONLY | flags);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text);
    return closeChecked(fd) && ok;
}

// Keeps the replaced file's owner where this process may; otherwise the file becomes its own.
void keepOwner(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        (void)!::fchown(fd, old.st_uid, old.st_gid);
}

void syncFolder(const std::string& target) {
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool fillTemporary(int fd, const std::string& text, const struct stat* old) {
    mode_t mode = old ? old->st_mode & 07777 : 0666 & ~currentUmask();
    if (::fchmod(fd, mode) != 0)
        return false;
    if (old)
        keepOwner(fd, *old);
    return writeAll(fd, text) && ::fsync(fd) == 0;
}

// Renaming over a file needs only the folder's permission; the file's own must be asked, so
// that a write-protected file stays as it is, as it would with open.
bool mayWrite(const std::string& target) {
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

bool replaceRegular(const std::string& target, const std::string& text, const struct stat* old) {
    if (old && !mayWrite(target))
        return false;
    std::string pattern = temporaryPattern(target);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    bool ok = fillTemporary(fd, text, old);
    ok = closeChecked(fd) && ok;
    ok = ok && std::rename(name.data(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    syncFolder(target);
    return true;
}

} // namespace

bool AtomicFile::replace(const std::string& filename, const std::string& text) {
    std::string target = resolvedTarget(filename);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return errno == ENOENT && replaceRegular(target, text, nullptr);
    if (!S_ISREG(st.st_mode))
        return writeInPlace(target, text, O_TRUNC);
    return replaceRegular(target, text, &st);
}

bool AtomicFile::append(const std::string& filename, const std::string& text) {
    std::string target = resolvedTarget(filename);
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return errno == ENOENT && replaceRegular(target, text, nullptr);
    if (!S_ISREG(st.st_mode))
        return writeInPlace(target, text, O_APPEND);
    std::string content;
    return read(target, content) && replaceRegular(target, content + text, &st);
}

bool AtomicFile::read(const std::string& filename, std::string& content) {
    content.clear();
    int fd = ::open(filename.c_str(), O_RDONLY);
    if (fd < 0)
        return errno == ENOENT;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            content.clear();
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}
