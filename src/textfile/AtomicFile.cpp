#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool pwriteAll(int fd, const char* data, std::size_t size, off_t at) {
    while (size > 0) {
        ssize_t written = ::pwrite(fd, data, size, at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        at += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool closeChecked(int fd) {
    return ::close(fd) == 0 || errno == EINTR;
}

std::string reason() {
    return std::strerror(errno);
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

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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

// Renaming over a file needs only the folder's permission; the file's own must be asked, so
// that a write-protected file stays as it is, as it would with open.
bool mayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool folderWritable(const std::string& path) {
    return ::faccessat(AT_FDCWD, folderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A new file renamed over the old one is the same file to the user only when the old one is a
// plain file with no other name, in a folder this process may change.
bool renameKeepsIdentity(const std::string& target, const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_nlink <= 1 && folderWritable(target);
}

int makeStaging(const std::string& pattern, std::string& name) {
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkstemp(buffer.data());
    if (fd >= 0)
        name = buffer.data();
    return fd;
}

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

void syncFolder(const std::string& target) {
    int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Reserves the blocks of length bytes from offset, so that a full disk or a size limit is met
// before any byte is written. Systems without reservation go on unreserved.
bool reserve(int fd, off_t offset, off_t length) {
    if (length <= 0 || ::fallocate(fd, 0, offset, length) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL;
}

// Writes what produce hands to its sink into the file in place, from its start or, appending,
// from its end: a plain file gets the space reserved first and its length set at the end, and
// an addition that fails is cut off again; devices and pipes are written as a stream.
template <class Produce>
bool writeInPlace(const std::string& path, off_t size, bool appending, Produce produce) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        bool ok = produce([&](const char* data, std::size_t n) { return writeAll(fd, data, n); });
        return closeChecked(fd) && ok;
    }
    const off_t start = appending ? st.st_size : 0;
    const bool reserved = reserve(fd, st.st_size, start + size - st.st_size);
    off_t at = start;
    bool ok = reserved && produce([&](const char* data, std::size_t n) {
                  bool written = pwriteAll(fd, data, n, at);
                  at += static_cast<off_t>(n);
                  return written;
              });
    ok = ok && ::ftruncate(fd, start + size) == 0 && ::fsync(fd) == 0;
    if (!ok && (!reserved || appending))
        (void)!::ftruncate(fd, st.st_size);
    return closeChecked(fd) && ok;
}

bool writeText(const std::string& path, const std::string& text, bool appending) {
    return writeInPlace(path, static_cast<off_t>(text.size()), appending,
                        [&](auto sink) { return sink(text.data(), text.size()); });
}

// Copies the staged file into the target in place.
bool copyInPlace(const std::string& staging, const std::string& target) {
    int source = ::open(staging.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (source < 0 || ::fstat(source, &st) != 0) {
        if (source >= 0)
            ::close(source);
        return false;
    }
    bool ok = writeInPlace(target, st.st_size, false, [&](auto sink) {
        char buffer[65536];
        for (;;) {
            ssize_t got = ::read(source, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got == 0;
            if (!sink(buffer, static_cast<std::size_t>(got)))
                return false;
        }
    });
    ::close(source);
    return ok;
}

bool writeFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text.data(), text.size());
    return closeChecked(fd) && ok;
}

} // namespace

AtomicFile::AtomicFile(std::string path) : target(std::move(path)) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::plan(std::string& error) {
    written = resolvedTarget(target);
    struct stat st;
    if (::stat(written.c_str(), &st) != 0) {
        existed = false;
        if (errno != ENOENT) {
            error = "cannot write '" + target + "': " + reason();
            return false;
        }
        // A link whose target does not exist yet: open creates that target, a rename would
        // put a plain file in place of the link.
        struct stat link;
        inPlace = ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        return true;
    }
    existed = true;
    if (S_ISDIR(st.st_mode)) {
        error = "output '" + target + "' is a folder";
        return false;
    }
    if (!mayWrite(written)) {
        error = "output '" + target + "' is write-protected";
        return false;
    }
    inPlace = !renameKeepsIdentity(written, st);
    return true;
}

bool AtomicFile::create(std::string& error) {
    discard();
    if (!plan(error))
        return false;
    const std::string folder = inPlace ? temporaryFolder() : folderOf(written);
    const std::string prefix = inPlace ? "/torva-" : "/." + baseOf(written).substr(0, 200) + ".";
    int fd = makeStaging(folder + prefix + "tmp-XXXXXX", staging);
    if (fd < 0 && !inPlace && existed && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        inPlace = true;
        return create(error);
    }
    if (fd < 0) {
        error = "cannot write to folder '" + folder + "': " + reason();
        return false;
    }
    ::close(fd);
    return true;
}

bool AtomicFile::commit(std::string& error) {
    if (staging.empty()) {
        error = "no output was written";
        return false;
    }
    bool ok = inPlace ? commitInPlace(error) : commitByRename(error);
    discard();
    return ok;
}

// The staged file takes the place of the old one with its mode and, where this process may
// give it, its owner; a file whose owner cannot be kept is written in place instead.
bool AtomicFile::commitByRename(std::string& error) {
    int fd = ::open(staging.c_str(), O_RDWR | O_CLOEXEC);
    struct stat old;
    bool ok = fd >= 0;
    if (ok && existed && ::stat(written.c_str(), &old) == 0) {
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            ::close(fd);
            return commitInPlace(error);
        }
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    } else if (ok) {
        ok = ::fchmod(fd, 0666 & ~currentUmask()) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = fd >= 0 && closeChecked(fd) && ok;
    ok = ok && std::rename(staging.c_str(), written.c_str()) == 0;
    if (!ok) {
        error = "cannot write '" + target + "': " + reason();
        return false;
    }
    staging.clear();
    syncFolder(written);
    return true;
}

bool AtomicFile::commitInPlace(std::string& error) {
    if (copyInPlace(staging, target))
        return true;
    error = "cannot write '" + target + "': " + reason();
    return false;
}

void AtomicFile::discard() {
    if (staging.empty())
        return;
    ::unlink(staging.c_str());
    staging.clear();
}

bool AtomicFile::replace(const std::string& filename, const std::string& text) {
    AtomicFile file(filename);
    std::string error;
    if (!file.plan(error))
        return false;
    if (file.inPlace)
        return writeText(filename, text, false);
    return file.create(error) &&
           (file.inPlace ? writeText(filename, text, false)
                         : writeFile(file.staging, text) && file.commit(error));
}

bool AtomicFile::append(const std::string& filename, const std::string& text) {
    AtomicFile file(filename);
    std::string error;
    return file.plan(error) && writeText(filename, text, true);
}

bool AtomicFile::read(const std::string& filename, std::string& content) {
    content.clear();
    int fd = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC);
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
