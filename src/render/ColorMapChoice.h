#pragma once

#include <string>

// The colour map named on the command line: a built-in map or a POV-Ray .map file.
class ColorMapChoice {
public:
    // Installs the map as the program-wide colour map; false with a reason when the name is
    // neither a built-in map nor a readable .map file with at least two stops.
    static bool install(const std::string& name, std::string& error);
    // The id of a built-in map name (case ignored), or false.
    static bool builtinId(const std::string& name, int& id);
    static std::string builtinNames();

private:
    static bool installFile(const std::string& path, std::string& error);
};
