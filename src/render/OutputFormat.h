#pragma once

#include <string>

class Image;

// The image file format of OUTPUT, chosen by its extension.
class OutputFormat {
public:
    enum class Kind { png, pgm, bmpGray, bmpBitmap };

    // .png, .pgm or .bmp, case ignored; --bitmap asks for the 1-bit BMP.
    static bool fromPath(const std::string& path, bool bitmap, OutputFormat& format,
                         std::string& error);
    // Whether path ends in .mng, case ignored: an animation's file.
    static bool isMng(const std::string& path);
    Kind kind() const { return type; }
    // Only PNG files keep colour; the other formats hold the grey levels.
    bool keepsColor() const { return type == Kind::png; }
    // Writes image to path (an existing file, truncated); description goes into a PNG, whose
    // pixels threads compress (0: one per core).
    bool write(const Image& image, const std::string& path, const std::string& description,
               std::string& error, int threads = 0) const;

private:
    Kind type = Kind::png;
};
