/*
 * Turns a name from the user into the program-wide colour map. The built-in table is searched
 * first and only then is the name taken as a path, so a file called rgb does not hide the built-in
 * map, while ./rgb reaches the file. A file passes several checks, each with its own message,
 * before Image::readColorMap parses it, and the stops then in colorMap decide whether it was
 * usable.
 */
#include "ColorMapChoice.h"

#include "ColorStop.h"
#include "IS.h"
#include "Image.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct Builtin {
    const char* name;
    int id;
};

// Names here must be in lower case, because builtinId lowers only the name it is given:
// "Light-CMY" becomes "light-cmy" and yields 3.
const Builtin builtins[] = {{"autumn", 0},    {"fast", -1}, {"cmy", 1}, {"rgb", 2},
                            {"light-cmy", 3}, {"dark", 4},  {"rich", 5}};

std::string lower(const std::string& text) {
    std::string result = text;
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool isFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool ColorMapChoice::builtinId(const std::string& name, int& id) {
    std::string key = lower(name);
    for (const Builtin& b : builtins)
        if (key == b.name) {
            id = b.id;
            return true;
        }
    return false;
}

std::string ColorMapChoice::builtinNames() {
    std::string names;
    for (const Builtin& b : builtins)
        names += (names.empty() ? "" : ", ") + std::string(b.name);
    return names;
}

bool ColorMapChoice::install(const std::string& name, std::string& error) {
    int id = 0;
    if (builtinId(name, id)) {
        Image::setColorMap(id);
        return true;
    }
    // A name ending in .map goes on even when no such file exists, so the user learns why it
    // cannot be opened instead of reading that the map is unknown.
    if (isFile(name) || lower(name).ends_with(".map"))
        return installFile(name, error);
    error =
        "unknown colour map '" + name + "' (built-in maps: " + builtinNames() + "; or a .map file)";
    return false;
}

bool ColorMapChoice::installFile(const std::string& path, std::string& error) {
    // Opened only to get the system's reason for a failure from errno. On Linux a directory can be
    // opened for reading too, hence the separate isFile test below.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open colour map '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::fclose(file);
    if (!isFile(path)) {
        error = "colour map '" + path + "' is not a file";
        return false;
    }
    std::string text = IS::readFile(path);
    if (IS::between(text, "color_map {", "}").empty()) {
        error = "colour map '" + path + "' has no POV-Ray color_map { ... } block";
        return false;
    }
    Image::readColorMap(text);
    if (colorMap.size() < 2) {
        error = "colour map '" + path + "' has fewer than two usable colour stops";
        return false;
    }
    return true;
}
