#pragma once

#include <iosfwd>

class ImageGray;

// Writes the grey levels of an image as a binary PGM (P5) file.
class PgmWriter {
public:
    static void write(const ImageGray& image, std::ostream& stream);
};
