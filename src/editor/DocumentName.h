#pragma once

#include <string>

// The name under which the main window shows the skeleton being edited, and the folders the
// file choosers start in.
namespace DocumentName {

// The part of path after its last "/" (the whole path when it has none).
std::string baseName(const std::string& path);
// The part of path before its last "/" ("/" for a file of the root; empty when it has none).
std::string folderOf(const std::string& path);
// "Torva — NAME", NAME the base name of path or untitled when there is no path, with a leading
// "*" when modified.
std::string title(const std::string& path, bool modified, const std::string& untitled);
// What a file chooser proposes: the path itself when there is one, else pattern in folder
// (pattern alone when no folder is known).
std::string proposal(const std::string& path, const std::string& folder,
                     const std::string& pattern);

} // namespace DocumentName
