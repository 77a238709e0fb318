#pragma once

#include <string>

// The name a file chooser gave for a save. Enter on the chooser's proposal gives its filter
// ("*.png") as the name; a file of that name would match every file of its kind, so a name
// holding a wildcard is refused and nothing is written.
class SaveName {
public:
    // True when the file's own name (after the last slash) holds * or ?.
    static bool holdsWildcard(const std::string& path);
    // True, after an alert that names the file, when the name is refused.
    static bool refused(const std::string& path);
};
