#pragma once

#include <string>

// The file a render is written to. The data go to a temporary file in the same folder,
// which replaces the target by rename only once it is complete; until then an existing
// target stays untouched, and a render that fails or is interrupted leaves nothing behind.
class OutputFile {
public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file; fails when the folder cannot be written, path is a folder or
    // an existing target may not be written.
    bool create(std::string& error);
    const std::string& temporaryPath() const { return temporary; }
    const std::string& path() const { return target; }
    bool commit(std::string& error);
    void discard();

private:
    std::string target;
    std::string temporary;
};
