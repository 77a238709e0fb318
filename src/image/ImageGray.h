#pragma once

#include "Transparency.h"

#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

class Image;

// Base of every image: the grey and colour pixel buffers, the image-wide display settings
// and the writers of the image files.
class ImageGray {
public:
    unsigned char* gray = nullptr; // size bytes, rows from the top, index x + y * width
    unsigned char* rgb = nullptr;  // 3 * size bytes, colour images only
    bool color = false;
    bool built = false;
    int width = 0;
    int height = 0;
    int size = 0;

    static bool blackBackground;
    static unsigned char foreground;
    static unsigned char background;
    static Transparency transparency;
    static std::string softwareText;
    static const char* const webAddress;

    ImageGray() = default;
    ImageGray(int width, int height, bool color);
    ImageGray(const ImageGray& other);
    ImageGray& operator=(const ImageGray&) = delete;
    virtual ~ImageGray();

    static void setBlackBackground(bool black);
    static std::string transparencyName();
    static void parseTransparency(const std::string& text);

    // True when width and height are positive and every buffer of an image of that size,
    // four bytes per pixel at most, can be indexed with int arithmetic.
    static bool validSize(int width, int height);

    // Format 0 PGM, 1 BMP bitmap (1 bit per pixel), 2 BMP gray-level; other values write nothing.
    void write(std::ostream& stream, int format) const;
    // threads: how many compress the pixels (0: one per core).
    bool writePNG(FILE* file, const std::string& description, int threads = 0) const;
    // Throws DescriptionError (code 1: not a PNG file, 2: unreadable).
    static std::string readDescription(const std::string& filename);
    static bool writeMNG(const std::vector<Image*>& images, FILE* file, int ticksPerSecond,
                         const std::string& description);
    static std::string formatName(int format);

protected:
    void copy(const ImageGray& other);
    void release();

private:
    void allocate(int width, int height, bool color, const char* where);
};
