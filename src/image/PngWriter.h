#pragma once

#include <cstdio>
#include <string>

class ImageGray;

// Writes an image as a PNG file with the "Software" and "Description" texts and the
// transparency of the current settings.
class PngWriter {
public:
    // Always closes the file; false when libpng reported a failure. threads: how many compress
    // the pixels (0: one per core).
    static bool write(const ImageGray& image, FILE* file, const std::string& description,
                      int threads = 0);
};
