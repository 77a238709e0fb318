// PNG files as File > Open and torva-render read them: the description is read or the file
// refused with the right code, a description that holds a skeleton is rendered, and the
// rendered picture written with its skeleton text gives that text back.
#include "FuzzSupport.h"

#include "DescriptionError.h"
#include "Image.h"
#include "Skeleton.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

bool startsLikePng(const std::string& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0;
}

std::optional<std::string> description(const std::string& bytes) {
    try {
        return ImageGray::readDescription(fuzz::scratchFile(bytes));
    } catch (const DescriptionError& error) {
        fuzz::require(error.code == DescriptionError::notPng ||
                          error.code == DescriptionError::unreadable,
                      "a refused PNG says why with code 1 or 2");
        fuzz::require((error.code == DescriptionError::notPng) == !startsLikePng(bytes),
                      "code 1 is given exactly for files that do not start like a PNG");
        return std::nullopt;
    }
}

std::string pngBytes(const ImageGray& image, const std::string& text) {
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    fuzz::require(stream != nullptr, "a memory stream can be opened");
    fuzz::require(image.writePNG(stream, text), "a small picture is written as a PNG");
    std::string bytes(buffer, length);
    std::free(buffer);
    return bytes;
}

void writeAndReadBack(const Skeleton& skeleton) {
    const std::unique_ptr<Image> image = fuzz::renderTiny(skeleton);
    const std::string text = skeleton.toText(0, false);
    fuzz::require(description(pngBytes(*image, text)) == text,
                  "a rendered PNG gives back the skeleton text it was written with");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::string bytes = fuzz::text(data, size);
    const std::optional<std::string> text = description(bytes);
    if (!text)
        return 0;
    Skeleton skeleton;
    if (!skeleton.fromText(*text))
        return 0;
    writeAndReadBack(skeleton);
    return 0;
}
