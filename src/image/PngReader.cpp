#include "PngReader.h"

#include "DescriptionError.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <png.h>

namespace {
void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The file as libpng reads it, watched chunk by chunk: libpng only warns about a chunk longer
// than its limit and then allocates the whole of it, so such a chunk is refused here, as soon
// as its header has been read. Image data are the exception: libpng streams them.
struct GuardedFile {
    FILE* file;
    std::uint64_t offset;
    std::uint64_t nextHeader = 8;
    png_byte header[8] = {};

    void watch(png_structp png, png_const_bytep data, std::size_t length);
};

void GuardedFile::watch(png_structp png, png_const_bytep data, std::size_t length) {
    const std::uint64_t end = offset + length;
    while (nextHeader < end) {
        for (std::uint64_t at = std::max(offset, nextHeader); at < std::min(end, nextHeader + 8);
             ++at)
            header[at - nextHeader] = data[at - offset];
        if (end < nextHeader + 8)
            break;
        const png_uint_32 chunkLength = png_get_uint_32(header);
        if (chunkLength > PngReader::maxChunkBytes && std::memcmp(header + 4, "IDAT", 4) != 0)
            png_error(png, "chunk too large");
        nextHeader += 12 + std::uint64_t{chunkLength};
    }
    offset = end;
}

void readGuarded(png_structp png, png_bytep data, std::size_t length) {
    GuardedFile& source = *static_cast<GuardedFile*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, source.file) != length)
        png_error(png, "read error");
    source.watch(png, data, length);
}

void setLimits(png_structp png) {
    png_set_user_limits(png, PngReader::maxDimension, PngReader::maxDimension);
    png_set_chunk_cache_max(png, PngReader::maxCachedChunks);
    png_set_chunk_malloc_max(png, PngReader::maxChunkBytes);
}

// The text of the last tEXt, zTXt or iTXt chunk whose key is exactly "Description".
std::string lastDescription(png_structp png, png_infop info) {
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    std::string description;
    for (int i = 0; i < count; ++i)
        if (std::strcmp(texts[i].key, "Description") == 0)
            description = texts[i].text ? texts[i].text : "";
    return description;
}

// Reads every row of every pass into one row buffer, so that the text chunks after the
// image data are read as well.
void skipPixels(png_structp png, png_infop info, int passes, png_bytep row) {
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, row, nullptr);
}
} // namespace

std::string PngReader::readDescription(const std::string& filename) {
    FILE* file = std::fopen(filename.c_str(), "rb");
    if (!file)
        throw DescriptionError{DescriptionError::unreadable};
    unsigned char signature[4];
    if (std::fread(signature, 1, 4, file) != 4 || png_sig_cmp(signature, 0, 4) != 0) {
        std::fclose(file);
        throw DescriptionError{DescriptionError::notPng};
    }
    std::string description;
    const bool read = readTexts(file, description);
    std::fclose(file);
    if (!read)
        throw DescriptionError{DescriptionError::unreadable};
    return description;
}

bool PngReader::readTexts(FILE* file, std::string& description) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytep volatile row = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    setLimits(png);
    GuardedFile source{file, 4};
    png_set_read_fn(png, &source, readGuarded);
    png_set_sig_bytes(png, 4);
    png_read_info(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
    skipPixels(png, info, passes, row);
    png_read_end(png, info);
    description = lastDescription(png, info);
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
