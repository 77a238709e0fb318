/*
 * Owns the grey and rgb buffers of an image and the settings shared by all images, and passes file
 * input and output to the reader or writer of each format. Construction from a size or from
 * another image goes through allocate(), which ends the process when the size is refused or memory
 * runs out, so these constructors return only with a built image.
 */
#include "ImageGray.h"

#include "BmpWriter.h"
#include "MngWriter.h"
#include "PgmWriter.h"
#include "PngReader.h"
#include "PngWriter.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

// These three belong together, and setBlackBackground() keeps them in step.
bool ImageGray::blackBackground = true;
unsigned char ImageGray::foreground = 255;
unsigned char ImageGray::background = 0;
Transparency ImageGray::transparency = Transparency::none;
std::string ImageGray::softwareText = "Torva 1.1";
const char* const ImageGray::webAddress = "https://torva.example.org/";

namespace {
[[noreturn]] void fail(const std::string& message) {
    std::cerr << message << std::flush;
    std::exit(EXIT_FAILURE);
}
} // namespace

ImageGray::ImageGray(int width, int height, bool color) {
    allocate(width, height, color, "ImageGray::ImageGray(int,int,bool)");
}

ImageGray::ImageGray(const ImageGray& other) {
    copy(other);
}

ImageGray::~ImageGray() {
    release();
}

void ImageGray::copy(const ImageGray& other) {
    // An image made by the default constructor, or already released, has no buffers to copy.
    if (!other.built)
        fail("Image not built in ImageGray::copy(const ImageGray&)!\n");
    allocate(other.width, other.height, other.color, "ImageGray::copy(const ImageGray&)");
    std::memcpy(gray, other.gray, size);
    if (color)
        std::memcpy(rgb, other.rgb, 3 * static_cast<size_t>(size));
}

void ImageGray::allocate(int w, int h, bool withColor, const char* where) {
    if (!validSize(w, h))
        fail("Image size " + std::to_string(w) + "x" + std::to_string(h) + " refused in " + where +
             "!\n");
    // Earlier buffers are not freed here, so the object must hold none. The zeroed memory is a
    // black image; Image then fills in the current background.
    gray = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(w) * h, 1));
    if (withColor && gray)
        rgb = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(w) * h, 3));
    if (!gray || (withColor && !rgb)) {
        release();
        fail(std::string("Calloc failed in ") + where + "!\n");
    }
    width = w;
    height = h;
    size = w * h;
    color = withColor;
    built = true;
}

void ImageGray::release() {
    std::free(gray);
    std::free(rgb);
    // Null pointers make a second call harmless, as when the destructor follows
    // Image::releaseBuffers().
    gray = nullptr;
    rgb = nullptr;
    built = false;
}

bool ImageGray::validSize(int w, int h) {
    // The largest square accepted is 23170x23170, which makes 2147395600 bytes; 23171x23171 would
    // make 2147580964, above INT_MAX.
    return w > 0 && h > 0 && static_cast<long long>(w) * h * 4 <= INT_MAX;
}

// Existing images keep their pixels, so they need a clear() before their untouched pixels match
// the new background.
void ImageGray::setBlackBackground(bool black) {
    blackBackground = black;
    foreground = black ? 255 : 0;
    background = black ? 0 : 255;
}

std::string ImageGray::transparencyName() {
    switch (transparency) {
    case Transparency::oneColor:
        return "one color";
    case Transparency::alpha:
        return "alpha";
    default:
        return "none";
    }
}

// Reads back the names that transparencyName() gives; the match is exact, and other text means
// none.
void ImageGray::parseTransparency(const std::string& text) {
    if (text == "one color")
        transparency = Transparency::oneColor;
    else if (text == "alpha")
        transparency = Transparency::alpha;
    else
        transparency = Transparency::none;
}

// Formats 3 and 4, though named by formatName(), belong to writePNG() and writeMNG() and leave the
// stream untouched here.
void ImageGray::write(std::ostream& stream, int format) const {
    if (format == 0)
        PgmWriter::write(*this, stream);
    else if (format == 1 || format == 2)
        BmpWriter::write(*this, stream, format == 1);
}

bool ImageGray::writePNG(FILE* file, const std::string& description, int threads) const {
    return PngWriter::write(*this, file, description, threads);
}

std::string ImageGray::readDescription(const std::string& filename) {
    return PngReader::readDescription(filename);
}

bool ImageGray::writeMNG(const std::vector<Image*>& images, FILE* file, int ticksPerSecond,
                         const std::string& description) {
    return MngWriter::write(images, file, ticksPerSecond, description);
}

std::string ImageGray::formatName(int format) {
    static const char* const names[] = {"PGM", "BMP bitmap", "BMP gray-level", "PNG gray-level",
                                        "MNG gray-level"};
    // The bounds follow the table: a name added there needs a higher limit here.
    if (format < 0 || format > 4)
        return "unknown";
    return names[format];
}
