/*
 * Reads and writes PNG files through libpng for tests. decodePng opens a file and lets decode
 * collect header, transparency, pixels and texts into a DecodedPng, while writeTestPng makes a
 * grey pattern and passes it to encode. Both public functions own the FILE and close it; the
 * helpers only use it. libpng reports an error by jumping back to the setjmp in decode or encode,
 * which frees its structures and leaves the result marked as failed.
 */
#include "PngDecoder.h"

#include <cstdio>
#include <png.h>

namespace {
void readPixels(png_structp png, png_infop info, DecodedPng& out) {
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.colorType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.interlace = png_get_interlace_type(png, info);
    // Must precede png_read_update_info, so that png_read_image merges the passes of an interlaced
    // file into whole rows.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    out.pixels.assign(rowBytes * out.height, 0);
    std::vector<png_bytep> rows(out.height);
    for (unsigned y = 0; y < out.height; ++y)
        rows[y] = out.pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
}

// Without a tRNS chunk the flag stays false and the four samples stay at -1.
void readTransparency(png_structp png, png_infop info, DecodedPng& out) {
    png_color_16p color = nullptr;
    if (!png_get_tRNS(png, info, nullptr, nullptr, &color) || !color)
        return;
    out.hasTransparentColor = true;
    out.transparentGray = color->gray;
    out.transparentRed = color->red;
    out.transparentGreen = color->green;
    out.transparentBlue = color->blue;
}

void readTexts(png_structp png, png_infop info, DecodedPng& out) {
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int i = 0; i < count; ++i)
        out.texts.push_back({texts[i].key, texts[i].text, texts[i].compression});
}

void decode(FILE* file, DecodedPng& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // After an error ok remains false, though fields read earlier may already be filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    readTransparency(png, info, out);
    readPixels(png, info, out);
    png_read_end(png, info);
    // Read after png_read_end so that texts behind the image data are included, and before the
    // structures are destroyed, since the strings belong to them.
    readTexts(png, info, out);
    png_destroy_read_struct(&png, &info, nullptr);
    out.ok = true;
}

// The entries point into the strings of texts, which must outlive them.
std::vector<png_text> textsOf(const std::vector<DecodedPng::Text>& texts) {
    std::vector<png_text> result;
    for (const DecodedPng::Text& t : texts) {
        png_text text{};
        text.compression = t.compression;
        text.key = const_cast<char*>(t.key.c_str());
        text.text = const_cast<char*>(t.text.c_str());
        result.push_back(text);
    }
    return result;
}

bool encode(FILE* file, const TestPng& layout, const std::vector<unsigned char>& pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_text> before = textsOf(layout.before);
    std::vector<png_text> after = textsOf(layout.after);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, layout.width, layout.height, 8, PNG_COLOR_TYPE_GRAY,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Texts set before png_write_info precede the image data; those set later are written by
    // png_write_end.
    if (!before.empty())
        png_set_text(png, info, before.data(), static_cast<int>(before.size()));
    png_write_info(png, info);
    // This is 7 for Adam7 and 1 otherwise. Every pass is given all the rows, and libpng picks the
    // pixels it needs.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (unsigned y = 0; y < layout.height; ++y)
            png_write_row(png, const_cast<png_bytep>(pixels.data() + y * layout.width));
    if (!after.empty())
        png_set_text(png, info, after.data(), static_cast<int>(after.size()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

DecodedPng decodePng(const std::string& path) {
    DecodedPng out;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return out;
    decode(file, out);
    std::fclose(file);
    return out;
}

bool writeTestPng(const std::string& path, const TestPng& layout) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::vector<unsigned char> pixels(layout.width * layout.height);
    // Values wrap at 256: the default 3 x 2 image holds 0, 37, 74, 111, 148, 185, and an eighth
    // pixel would be 3.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 37);
    const bool written = encode(file, layout, pixels);
    // fclose comes first so that the file is closed even when encoding failed, and an error in
    // flushing counts as failure.
    return std::fclose(file) == 0 && written;
}
