#pragma once

#include <string>

// Naming of the entry File > Export to Fractint writes.
class FractintEntry {
public:
    // The chosen path up to its first "." (of the whole path, directories included).
    static std::string nameOf(const std::string& path);
};
