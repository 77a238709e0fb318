#pragma once

#include <string>

class ImageGray;
class Torva;

// File > Set Fast Save Directory and File > Fast Save: a small picture of the current skeleton
// written without a question, once a directory is chosen, under a date-and-time name.
class FastSaveCommand {
public:
    // Asks for a directory; a valid choice replaces directory (with a final "/").
    static void chooseFastSaveDirectory(std::string& directory);
    // Asks for a directory first when none is set; true when one is set afterwards.
    static bool fastSaveDirectoryReady(std::string& directory);
    // Writes image with the description into directory under the name of the current time.
    static void writeFastSavePng(const std::string& directory, const ImageGray& image,
                                 const std::string& description);

    static void setFastSaveDirectory(Torva& window);
    // Renders the snapshot of the current skeleton and writes it; the running calculation goes
    // on unchanged afterwards.
    static void fastSaveImage(Torva& window);
};
