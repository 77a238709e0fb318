/*
 * Cuts paths at their last slash and composes the window title and the chooser proposals, working
 * on text alone.
 */
#include "DocumentName.h"

namespace DocumentName {

std::string baseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    // For a slash at position 0, substr would give "", which stands for no known folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string title(const std::string& path, bool modified, const std::string& untitled) {
    std::string name = path.empty() ? untitled : baseName(path);
    return (modified ? "*" : "") + std::string("Torva \u2014 ") + name;
}

std::string proposal(const std::string& path, const std::string& folder,
                     const std::string& pattern) {
    if (!path.empty())
        return path;
    if (folder.empty())
        return pattern;
    // The root already ends in a slash: "/" and "a" give "/a", not "//a".
    return folder == "/" ? "/" + pattern : folder + "/" + pattern;
}

} // namespace DocumentName
