#pragma once

#include <string>

class Torva;

// The file choosers of the skeleton document and of Fractint files: each kind starts in the
// folder last used for it, and a file that exists is replaced only when the user agrees.
namespace DocumentFiles {

// The file chosen to read, empty when cancelled.
std::string chooseToRead(const char* title, const char* kind, const char* pattern);
// The file chosen to write, proposal (or pattern in the kind's folder) preset; empty when
// cancelled or when the user would not replace the existing file.
std::string chooseToWrite(const char* title, const char* kind, const char* pattern,
                          const std::string& proposal);
// Save: the skeleton file, proposing the document's own path.
void save(Torva& window);
// Import Fractint: an entry of a Fractint file becomes the skeleton.
void importFractint(Torva& window);

} // namespace DocumentFiles
