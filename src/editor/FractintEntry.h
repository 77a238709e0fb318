#pragma once

#include <string>

// Naming of the entry File > Export to Fractint writes.
class FractintEntry {
public:
    // The file's base name up to its first "." (dots it starts with are passed over, so that a
    // hidden file gets a name too).
    static std::string nameOf(const std::string& path);
};
