#pragma once

#include <string>

// Writes of whole files that keep what the user had. The new content goes to a staging file
// beside the target, which is flushed to disk and renamed over it once complete, so a write
// that fails midway (disk full, I/O error, an interrupted render) leaves the previous file as
// it was. Where a rename would not keep the file itself (a folder that may not be written, a
// file with several hard links, a symbolic link whose target does not exist yet, a device or
// pipe) the content is staged in the temporary folder instead and then written into the file
// in place, as fopen would; the space is reserved first, so that a full disk still fails
// before the old content is touched.
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the staging file; fails when path is a folder, an existing file may not be
    // written or no file can be created there. The error says why.
    bool create(std::string& error);
    // The file the new content is to be written to, until commit.
    const std::string& temporaryPath() const { return staging; }
    const std::string& path() const { return target; }
    // Puts the staged content in place of the target.
    bool commit(std::string& error);
    // Removes the staging file; the target stays as it was.
    void discard();

    // Makes text the whole content of the file; false when anything failed.
    static bool replace(const std::string& filename, const std::string& text);

    // Adds text at the end of the file (created when missing), in place; when the addition
    // fails the file is cut back to what it was. False when anything failed.
    static bool append(const std::string& filename, const std::string& text);

    // The whole content of the file; a missing file reads as empty, other failures give false.
    static bool read(const std::string& filename, std::string& content);

private:
    // Finds the file a write changes and whether it must be written in place.
    bool plan(std::string& error);
    bool commitByRename(std::string& error);
    bool commitInPlace(std::string& error);

    std::string target;
    std::string written;
    std::string staging;
    bool inPlace = false;
    bool existed = false;
};
