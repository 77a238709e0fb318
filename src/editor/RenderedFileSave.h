#pragma once

#include <string>

class Torva;

// The end of a rendering to a file: the question for the file name and the writing.
class RenderedFileSave {
public:
    // Asks for a file name and writes the rendered picture (modes 5 to 8) or animation (mode 9)
    // with the description; other modes do nothing. Ends in editing mode, also when cancelled.
    static void save(Torva& window, int mode, const std::string& description);

private:
    static bool write(Torva& window, int mode, const std::string& path,
                      const std::string& description);
};
