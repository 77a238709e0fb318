#pragma once

#include <string>
#include <vector>

// An independent reading of a PNG file through libpng's read API, for checking the writer.
struct DecodedPng {
    struct Text {
        std::string key;
        std::string text;
        int compression;
    };
    bool ok = false;
    unsigned width = 0;
    unsigned height = 0;
    int colorType = -1;
    int bitDepth = 0;
    int interlace = -1;
    std::vector<unsigned char> pixels; // rows from the top, packed
    bool hasTransparentColor = false;
    int transparentGray = -1;
    int transparentRed = -1;
    int transparentGreen = -1;
    int transparentBlue = -1;
    std::vector<Text> texts;
};

DecodedPng decodePng(const std::string& path);

// Writes a small grey PNG with the given texts before and after the image data.
struct TestPng {
    unsigned width = 3;
    unsigned height = 2;
    bool interlaced = false;
    std::vector<DecodedPng::Text> before;
    std::vector<DecodedPng::Text> after;
};
bool writeTestPng(const std::string& path, const TestPng& layout);
