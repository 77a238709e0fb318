/*
 * Names fast-save pictures by the time, writes them as PNG files, and turns the snapshot settings
 * into text and back. Values read from text are checked before use, and the keys of replaced ones
 * are reported if the caller wants them.
 */
#include "FastSave.h"

#include "AtomicFile.h"
#include "IS.h"
#include "ImageGray.h"
#include "ImageSize.h"
#include "Numbers.h"

#include <cstdio>
#include <cstdlib>

std::string FastSave::snapshotText(int level) const {
    IS children(level);
    children.put("width", width);
    children.put("height", height);
    children.put("iterations", iterations);
    IS snapshot(level);
    snapshot.putBlock("snapshot", children.str());
    return snapshot.str();
}

namespace {
// A side outside 1 to maxImageSide gives the fallback, and the key is noted in the form "snapshot
// width".
int readSide(const std::string& content, const char* key, int fallback,
             std::vector<std::string>* correctedKeys) {
    int value = numbers::leadingInt(IS::element(content, key));
    if (value >= 1 && value <= maxImageSide)
        return value;
    if (correctedKeys)
        correctedKeys->push_back(std::string("snapshot ") + key);
    return fallback;
}
} // namespace

void FastSave::readSnapshot(const std::string& text, std::vector<std::string>* correctedKeys) {
    std::string content = IS::element(text, "snapshot");
    if (content.empty())
        return;
    // The fallbacks are the class defaults, 128 and 96, not the values this object held before.
    const FastSave defaults;
    width = readSide(content, "width", defaults.width, correctedKeys);
    height = readSide(content, "height", defaults.height, correctedKeys);
    iterations = numbers::leadingInt(IS::element(content, "iterations"));
    // Zero is a valid count; only a negative one is replaced and noted.
    if (iterations < 0) {
        iterations = 0;
        if (correctedKeys)
            correctedKeys->push_back("snapshot iterations");
    }
}

namespace {
std::string twoDigits(int value) {
    return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}
} // namespace

// tm_year counts from 1900 and tm_mon from 0, so 103 and 11 give 200312. Two pictures within one
// second get the same name.
std::string FastSave::fileName(const std::tm& local) {
    return std::to_string(local.tm_year + 1900) + twoDigits(local.tm_mon + 1) +
           twoDigits(local.tm_mday) + "_" + twoDigits(local.tm_hour) + "h" +
           twoDigits(local.tm_min) + "m" + twoDigits(local.tm_sec) + "s.png";
}

// The PNG is written into memory first (the writer closes the stream it is given), then the
// bytes replace the file in one step.
bool FastSave::writePng(const std::string& path, const ImageGray& image,
                        const std::string& description) {
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    if (!stream)
        return false;
    bool written = image.writePNG(stream, description);
    // buffer and length are valid only once the stream is closed, hence read after writePNG; the
    // copy must precede the free.
    std::string bytes = buffer ? std::string(buffer, length) : std::string();
    std::free(buffer);
    return written && !bytes.empty() && AtomicFile::replace(path, bytes);
}
