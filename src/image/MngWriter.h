#pragma once

#include <cstdio>
#include <string>
#include <vector>

class Image;

// Writes animation frames as one endlessly looping MNG file of embedded PNG images, with
// the texts and the transparency of the PNG writer.
class MngWriter {
public:
    // Always closes the file; false when libmng or zlib failed or there is no frame.
    static bool write(const std::vector<Image*>& images, FILE* file, int ticksPerSecond,
                      const std::string& description);
};
