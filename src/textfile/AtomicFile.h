#pragma once

#include <string>

// Whole-file reads and writes for the program's text files. A write goes to a temporary file
// in the target's folder, which is flushed to disk and then renamed over the target, so a write
// that fails midway (disk full, I/O error) leaves the previous file as it was.
class AtomicFile {
public:
    // Makes text the whole content of the file; false when anything failed.
    static bool replace(const std::string& filename, const std::string& text);

    // Adds text at the end of the file (created when missing); false when anything failed.
    static bool append(const std::string& filename, const std::string& text);

    // The whole content of the file; a missing file reads as empty, other failures give false.
    static bool read(const std::string& filename, std::string& content);
};
