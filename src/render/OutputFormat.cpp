/*
 * Maps a path's extension to a format and writes an image in it. fromPath() sets the kind that
 * write() later acts on: PNG goes through a C FILE and image.writePNG(), the rest through a binary
 * stream and image.write(). Both return false with a text in error when they fail.
 */
#include "OutputFormat.h"

#include "Image.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

std::string extensionOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "out.d/picture" has no extension, while
    // "a/B.PNG" gives ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string ext = path.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

int streamFormat(OutputFormat::Kind kind) {
    switch (kind) {
    case OutputFormat::Kind::pgm:
        return 0;
    case OutputFormat::Kind::bmpBitmap:
        return 1;
    // Reached by bmpGray alone, since write() handles png before it asks for a number.
    default:
        return 2;
    }
}

} // namespace

bool OutputFormat::isMng(const std::string& path) {
    return extensionOf(path) == ".mng";
}

bool OutputFormat::fromPath(const std::string& path, bool bitmap, OutputFormat& format,
                            std::string& error) {
    std::string ext = extensionOf(path);
    if (ext == ".png")
        format.type = Kind::png;
    else if (ext == ".pgm")
        format.type = Kind::pgm;
    else if (ext == ".bmp")
        format.type = bitmap ? Kind::bmpBitmap : Kind::bmpGray;
    else {
        error =
            "unknown output format '" + (ext.empty() ? path : ext) + "' (use .png, .pgm or .bmp)";
        return false;
    }
    if (bitmap && format.type != Kind::bmpBitmap) {
        error = "--bitmap needs an OUTPUT ending in .bmp";
        return false;
    }
    return true;
}

bool OutputFormat::write(const Image& image, const std::string& path,
                         const std::string& description, std::string& error, int threads) const {
    if (type == Kind::png) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            error = "cannot write '" + path + "': " + std::strerror(errno);
            return false;
        }
        if (!image.writePNG(file, description, threads)) {
            error = "writing the PNG file failed";
            return false;
        }
        return true;
    }
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    image.write(stream, streamFormat(type));
    // Closing flushes the buffer, so the state tested next covers a failed open, a failed write
    // and a disk that fills up at the end.
    stream.close();
    if (!stream) {
        error = "writing '" + path + "' failed";
        return false;
    }
    return true;
}
