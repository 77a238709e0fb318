#pragma once

#include <cstdio>
#include <string>

// Reads back the "Description" text of a PNG file, so that a rendered image can be reopened
// as a skeleton. Only one row of pixels is held at a time, images wider or higher than
// maxDimension are refused before any pixel is read, and a chunk other than image data longer
// than maxChunkBytes before any of its bytes is.
class PngReader {
public:
    static constexpr unsigned maxDimension = 65535;
    static constexpr size_t maxChunkBytes = 8000000;
    static constexpr unsigned maxCachedChunks = 1000;

    // Throws DescriptionError: code 1 when the file does not start like a PNG file, code 2
    // when it cannot be opened or libpng fails. No "Description" text gives "".
    static std::string readDescription(const std::string& filename);

private:
    static bool readTexts(FILE* file, std::string& description);
};
