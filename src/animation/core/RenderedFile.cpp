/*
 * Encodes a picture or animation completely in memory and only then hands the bytes to
 * AtomicFile::replace. PNG and MNG writers need a FILE*, so they go through a memory stream, while
 * the other stills use a string stream. Both routes refuse to replace the file when writing failed
 * or produced no bytes.
 */
#include "RenderedFile.h"

#include "AtomicFile.h"
#include "Image.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
// Runs a writer that takes (and closes) a FILE* on a stream into memory, then puts the bytes in
// place of the file.
template <class Writer> bool replaceThrough(const std::string& path, Writer write) {
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    if (!stream)
        return false;
    // The writer has to close the stream: buffer and length are only valid after a flush or close,
    // and the next line reads them.
    const bool written = write(stream);
    const std::string bytes = buffer ? std::string(buffer, length) : std::string();
    // The buffer of open_memstream belongs to the caller and is released even when the writer
    // failed.
    std::free(buffer);
    return written && !bytes.empty() && AtomicFile::replace(path, bytes);
}
} // namespace

const char* RenderedFile::filter(int mode) {
    switch (mode) {
    case 5:
        return "*.pgm";
    case 6:
    case 7:
        return "*.bmp";
    case 8:
        return "*.png";
    default:
        return "*.mng";
    }
}

const char* RenderedFile::formatLabel(int mode) {
    switch (mode) {
    case 5:
        return "PGM";
    case 6:
    case 7:
        return "BMP";
    case 8:
        return "PNG";
    default:
        return "MNG";
    }
}

int RenderedFile::ticksPerSecond(int intervalFrame) {
    // Whole division: 40 ms gives 25 ticks, 1500 ms gives 0.
    return 1000 / (intervalFrame < 1 ? 1 : intervalFrame);
}

bool RenderedFile::writeStill(const ImageGray& image, int mode, const std::string& path,
                              const std::string& description) {
    if (mode == 8)
        return replaceThrough(path, [&](FILE* f) { return image.writePNG(f, description); });
    // Mode 9 is refused here because an animation needs a list of frames.
    if (mode < firstMode || mode > 7)
        return false;
    std::ostringstream stream;
    // Modes 5, 6 and 7 become formats 0, 1 and 2 of the image writer.
    image.write(stream, mode - firstMode);
    const std::string bytes = stream.str();
    return stream && !bytes.empty() && AtomicFile::replace(path, bytes);
}

bool RenderedFile::writeAnimation(const std::vector<Image*>& frames, const std::string& path,
                                  int ticksPerSecond, const std::string& description) {
    if (frames.empty())
        return false;
    return replaceThrough(
        path, [&](FILE* f) { return ImageGray::writeMNG(frames, f, ticksPerSecond, description); });
}
