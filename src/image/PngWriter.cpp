#include "PngWriter.h"

#include "ImageGray.h"
#include "PixelPacker.h"
#include "PngImageData.h"
#include "ProgressWindow.h"

#include <algorithm>
#include <cstdlib>
#include <png.h>
#include <vector>

namespace {
// The caller reports the failure; libpng's own messages stay off the terminal.
void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The image data as IDAT chunks of at most this many bytes.
constexpr std::size_t idatBytes = std::size_t(1) << 20;

// Makes the background colour fully transparent (the tRNS chunk of grey and RGB images).
void setTransparentBackground(png_structp png, png_infop info) {
    png_color_16 transparent{};
    transparent.gray = ImageGray::background;
    transparent.red = transparent.green = transparent.blue = ImageGray::background;
    png_set_tRNS(png, info, nullptr, 0, &transparent);
}

// The whole write after the libpng structures exist; returns false through libpng's
// longjmp when the library fails. libpng writes the header and the texts; the image data,
// compressed on all cores (PngImageData), goes into IDAT chunks of its own, then the end chunk.
bool writeImage(png_structp png, png_infop info, const ImageGray& image, FILE* file,
                const std::string& description, const std::vector<unsigned char>& data) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    const PixelPacker packer(image);
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, packer.colorType(), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_text texts[2] = {};
    texts[0].compression = texts[1].compression = PNG_TEXT_COMPRESSION_NONE;
    texts[0].key = const_cast<char*>("Software");
    texts[0].text = const_cast<char*>(ImageGray::softwareText.c_str());
    texts[1].key = const_cast<char*>("Description");
    texts[1].text = const_cast<char*>(description.c_str());
    png_set_text(png, info, texts, 2);
    if (ImageGray::transparency == Transparency::oneColor)
        setTransparentBackground(png, info);
    png_write_info(png, info);
    for (std::size_t at = 0; at < data.size(); at += idatBytes)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), data.data() + at,
                        std::min(idatBytes, data.size() - at));
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    png_write_flush(png);
    return true;
}
} // namespace

bool PngWriter::write(const ImageGray& image, FILE* file, const std::string& description,
                      int threads) {
    if (!file)
        return false;
    ProgressWindow progress("Saving PNG file", image.height);
    bool written = false;
    std::vector<unsigned char> data;
    const bool compressed =
        image.built && PngImageData::compress(PixelPacker(image), image.height, data,
                                              [&](int rows) { progress.set(rows); }, threads);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info && compressed)
        written = writeImage(png, info, image, file, description, data);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
