#include "Image.h"
#include "ImageTestSupport.h"
#include "PixelPacker.h"
#include "PngDecoder.h"
#include "PngImageData.h"

#include <zlib.h>

#include <cstdlib>
#include <vector>

namespace {
// A colour image whose rows repeat with variations, so that the compressor finds matches across
// the bands' boundaries, and with noise, so that it cannot find them everywhere.
Image patterned(int width, int height) {
    Image image(width, height, true);
    unsigned seed = 7;
    for (int p = 0; p < image.size; ++p) {
        seed = seed * 1103515245u + 12345u;
        const int x = p % width, y = p / width;
        image.gray[p] = static_cast<unsigned char>((x * x + y) % 251);
        for (int k = 0; k < 3; ++k)
            image.rgb[3 * p + k] = static_cast<unsigned char>(
                (seed >> 24) % 8 == 0 ? seed >> 16 : (x / 3 + y / 7) * (k + 1));
    }
    return image;
}

std::vector<unsigned char> inflateAll(const std::vector<unsigned char>& stream, std::size_t size) {
    std::vector<unsigned char> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    const int result = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(result == Z_OK ? length : 0);
    return out;
}

// The packed rows back from the filtered ones.
std::vector<unsigned char> unfilter(const std::vector<unsigned char>& data, std::size_t rowBytes,
                                    std::size_t perPixel, int height) {
    std::vector<unsigned char> rows(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = data.data() + y * (rowBytes + 1);
        EXPECT_EQ(in[0], PngImageData::paeth) << "row " << y;
        unsigned char* row = rows.data() + y * rowBytes;
        const unsigned char* up = y > 0 ? row - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= perPixel ? row[i - perPixel] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= perPixel ? up[i - perPixel] : 0;
            const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            row[i] = static_cast<unsigned char>(in[1 + i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
    }
    return rows;
}
} // namespace

using PngImageDataTest = ImageSettingsTest;

// However many bands the rows are compressed in, zlib's own decoder reads one stream holding
// every row, behind the Paeth filter byte, that undoes to the packed rows; more bands cost
// little in size.
TEST_F(PngImageDataTest, BandsMakeOneStreamOfTheFilteredRows) {
    for (auto [width, height] : {std::pair{640, 500}, std::pair{257, 3}, std::pair{1, 1}}) {
        const Image image = patterned(width, height);
        const PixelPacker packer(image);
        std::vector<unsigned char> packed(packer.rowBytes() * height);
        for (int y = 0; y < height; ++y)
            packer.packRow(y, packed.data() + y * packer.rowBytes());
        std::size_t oneBand = 0;
        for (int threads : {1, 2, 3, 7, 64}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " +
                         std::to_string(threads) + " threads");
            std::vector<unsigned char> stream = {0xAB}; // appended to, not replaced
            int last = 0;
            ASSERT_TRUE(PngImageData::compress(packer, height, stream,
                                               [&](int rows) {
                                                   EXPECT_GE(rows, last);
                                                   last = rows;
                                               },
                                               threads));
            EXPECT_EQ(last, height);
            ASSERT_EQ(stream[0], 0xAB);
            stream.erase(stream.begin());
            const std::vector<unsigned char> data =
                inflateAll(stream, (packer.rowBytes() + 1) * height);
            ASSERT_EQ(data.size(), (packer.rowBytes() + 1) * height);
            EXPECT_EQ(unfilter(data, packer.rowBytes(), packer.channels(), height), packed);
            if (threads == 1)
                oneBand = stream.size();
            EXPECT_LE(stream.size(), oneBand + oneBand / 20 + 64);
        }
    }
}

// A picture large enough for several bands on any machine reads back whole through libpng.
TEST_F(PngImageDataTest, LargePicturesDecodeWhole) {
    const Image image = patterned(700, 500);
    const std::string path = tempPath("bands.png");
    ASSERT_TRUE(image.writePNG(std::fopen(path.c_str(), "wb"), "<skeleton/>"));
    const DecodedPng png = decodePng(path);
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.pixels.size(), 3u * image.size);
    EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), image.rgb));
    const std::string report = commandOutput("pngcheck " + path + " 2>&1");
    EXPECT_EQ(report.rfind("OK: ", 0), 0u) << report;
}
