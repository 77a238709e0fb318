#pragma once

#include "Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Skeleton;

// What every fuzz target shares: the input as text, a clean start for each input, a stop on
// a broken promise, and the tiny rendering that puts what was read to use.
namespace fuzz {

// The bytes as the text IS::readFile would give for a file holding them.
std::string text(const std::uint8_t* data, std::size_t size);

// Puts every program-wide setting back to its start-up value and seeds the random source, so
// that an input behaves the same alone and after any other input.
void resetSettings();

// Aborts with the promise on standard error when it does not hold: libFuzzer then keeps the
// input as a crash.
void require(bool condition, const char* promise);

// The most a rendering of a fuzz input may cost: sizes and point counts read from an input are
// brought down to these, so that each input runs in milliseconds.
constexpr int maxRenderSide = 64;
constexpr int maxRenderPoints = 2000;

// Frames the skeleton and renders an image of it with the current settings, as torva-render
// does; the image returned is converted to grey levels (and colours).
std::unique_ptr<Image> render(const Skeleton& skeleton, int width, int height, long long points,
                              bool color, bool trueDensity);
inline std::unique_ptr<Image> renderTiny(const Skeleton& skeleton, bool color = false,
                                         bool trueDensity = true) {
    return render(skeleton, 24, 18, maxRenderPoints, color, trueDensity);
}

// The path of a file of this process (in memory) now holding bytes; the same file each call.
std::string scratchFile(const std::string& bytes);

// Whether a text holds a tag character: the tagged-text writer does not escape values, so a
// value holding one cannot promise to read back.
bool hasTagCharacter(const std::string& text);

} // namespace fuzz
