#pragma once

#include <string>

// Finds the program's data (message catalogues, the manual): first in the working directory,
// then in the installed data folder.
class DataFiles {
public:
    // The name itself when it exists in the working directory, else the installed copy when
    // that exists, else the name unchanged.
    static std::string locate(const std::string& name, const std::string& installedDir);

    static std::string installedDir();
};
