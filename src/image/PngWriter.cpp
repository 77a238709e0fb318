#include "PngWriter.h"

#include "ImageGray.h"
#include "PixelPacker.h"
#include "ProgressWindow.h"

#include <cstdlib>
#include <png.h>

namespace {
// The caller reports the failure; libpng's own messages stay off the terminal.
void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Packs every row of the image into one buffer; the progress shows half the rows done.
void packRows(const PixelPacker& packer, int height, unsigned char* buffer,
              ProgressWindow& progress) {
    for (int y = 0; y < height; ++y) {
        packer.packRow(y, buffer + y * packer.rowBytes());
        progress.set(y / 2);
    }
}

// Makes the background colour fully transparent (the tRNS chunk of grey and RGB images).
void setTransparentBackground(png_structp png, png_infop info) {
    png_color_16 transparent{};
    transparent.gray = ImageGray::background;
    transparent.red = transparent.green = transparent.blue = ImageGray::background;
    png_set_tRNS(png, info, nullptr, 0, &transparent);
}

// The whole write after the libpng structures exist; returns false through libpng's
// longjmp when the library fails.
bool writeImage(png_structp png, png_infop info, const ImageGray& image, FILE* file,
                const std::string& description, unsigned char* buffer, ProgressWindow& progress) {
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
    packRows(packer, image.height, buffer, progress);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, buffer + y * packer.rowBytes());
        progress.set(image.height / 2 + y / 2);
    }
    png_write_end(png, info);
    return true;
}
} // namespace

bool PngWriter::write(const ImageGray& image, FILE* file, const std::string& description) {
    if (!file)
        return false;
    ProgressWindow progress("Saving PNG file", image.height);
    bool written = false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    unsigned char* buffer = nullptr;
    if (info && image.built)
        buffer = static_cast<unsigned char*>(
            std::malloc(PixelPacker(image).rowBytes() * static_cast<size_t>(image.height)));
    if (buffer)
        written = writeImage(png, info, image, file, description, buffer, progress);
    std::free(buffer);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
