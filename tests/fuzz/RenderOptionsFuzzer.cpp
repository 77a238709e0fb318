// torva-render's command line, one argument per line of the input: what parses lies within
// the documented ranges, parses the same again and from its own spelled-out form (options
// first, then INPUT and OUTPUT), and is used
// as the program uses it (output format, colour map, background, density model, size, points
// and seed of a small rendering written to a file of that format).
#include "FuzzSupport.h"

#include "ColorMapChoice.h"
#include "Image.h"
#include "ImageGray.h"
#include "ImageSize.h"
#include "OutputFormat.h"
#include "RenderOptions.h"
#include "Skeleton.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Cuts the text at line feeds and puts the program name in front, as in a real argv. Empty lines
// become empty arguments, and the cap of 64 words counts the program name, so at most 63 arguments
// come from the input.
std::vector<std::string> arguments(const std::string& text) {
    std::vector<std::string> words = {"torva-render"};
    std::size_t from = 0;
    // With <= a text ending in a line feed still gives a last, empty argument: "a\n" gives "a" and
    // "", and an empty text gives one empty argument.
    while (from <= text.size() && words.size() < 64) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        words.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return words;
}

// Takes the words by value because argv needs pointers to writable characters. They point into
// this copy and are valid only until the function returns.
bool parse(std::vector<std::string> words, RenderOptions& options, std::string& error) {
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // argv ends with a null pointer, as main receives it; the count passed below leaves it out.
    argv.push_back(nullptr);
    return RenderOptions::parse(static_cast<int>(words.size()), argv.data(), options, error);
}

// The options as a command line that names each of them in full.
std::vector<std::string> spelledOut(const RenderOptions& o) {
    std::vector<std::string> words = {"torva-render"};
    auto add = [&words](std::initializer_list<std::string> more) {
        words.insert(words.end(), more);
    };
    if (!o.parameterFile.empty())
        add({"--params", o.parameterFile});
    // Reads the height on the strength of the width alone, so requireInRange has to run first: it
    // stops on options that hold just one of the two.
    if (o.width)
        add({"--size", std::to_string(*o.width) + "x" + std::to_string(*o.height)});
    if (o.pointsGiven)
        add({"--points", std::to_string(o.points)});
    if (!o.colorMap.empty())
        add({"--color", o.colorMap});
    // Added even when the input named no number of jobs, so whatever value the options hold, 0
    // included, must be accepted when written out.
    add({"--jobs", std::to_string(o.jobs)});
    if (o.seed)
        add({"--seed", std::to_string(*o.seed)});
    const std::string frames = std::to_string(o.frames);
    if (o.animation == RenderOptions::Animation::zoom)
        add({"--zoom", frames});
    if (o.animation == RenderOptions::Animation::rotation)
        add({"--rotation", frames});
    // A transition takes two values, the other skeleton and then the frame count, where the zoom
    // and the rotation take the count alone.
    if (o.animation == RenderOptions::Animation::transition)
        add({"--transition", o.other, frames});
    if (o.select)
        add({"--select", std::to_string(*o.select)});
    // Only the first element names std::pair; the braces after it are converted to the type
    // deduced from that one.
    for (auto [on, name] : {std::pair{o.pseudoDensity, "--pseudo"},
                            {o.whiteBackground, "--white"},
                            {o.bitmap, "--bitmap"},
                            {o.quiet, "--quiet"}})
        if (on)
            words.push_back(name);
    // The double dash ends the options, so an input or output name that itself starts with a dash
    // is still read as a name.
    add({"--", o.input, o.output});
    return words;
}

bool same(const RenderOptions& a, const RenderOptions& b) {
    return a.action == b.action && a.input == b.input && a.output == b.output &&
           a.parameterFile == b.parameterFile && a.width == b.width && a.height == b.height &&
           a.points == b.points && a.colorMap == b.colorMap && a.pseudoDensity == b.pseudoDensity &&
           a.whiteBackground == b.whiteBackground && a.bitmap == b.bitmap && a.quiet == b.quiet &&
           a.jobs == b.jobs && a.seed == b.seed;
}

void requireInRange(const RenderOptions& o) {
    fuzz::require(o.width.has_value() == o.height.has_value(), "a size has both sides");
    // An absent size passes. The height can be read without a test of its own because the line
    // above has already stopped on a width without a height.
    fuzz::require(!o.width || (*o.width >= 1 && *o.width <= maxImageSide && *o.height >= 1 &&
                               *o.height <= maxImageSide),
                  "a size is 1..15000 a side");
    fuzz::require(o.points >= 1 && o.points <= RenderOptions::maxPoints, "points are 1..1e15");
    fuzz::require(o.jobs >= 0 && o.jobs <= RenderOptions::maxJobs, "jobs are 0..1024");
    // The frame count is bounded only when an animation was asked for; without one its value is
    // not looked at.
    fuzz::require(o.animation == RenderOptions::Animation::none ||
                      (o.frames >= 1 && o.frames <= RenderOptions::maxFrames),
                  "an animation has 1..1000 frames");
    fuzz::require(!o.select || (*o.select >= 0 && *o.select < 65), "a slot is 0..64");
}

// What RenderCommand makes of the options before it reads any file.
void use(const RenderOptions& o) {
    OutputFormat format;
    std::string error;
    // A refused output path is an ordinary outcome for a fuzz input, so only the presence of a
    // reason is checked and nothing is rendered.
    if (!OutputFormat::fromPath(o.output, o.bitmap, format, error)) {
        fuzz::require(!error.empty(), "a refused output names its reason");
        return;
    }
    int id = 0;
    // builtinId comes first because it also fills in id, which is used only when both conditions
    // hold. A map that is not built in, or a format that drops colour, leads to a grey rendering.
    bool color = ColorMapChoice::builtinId(o.colorMap, id) && format.keepsColor();
    if (color)
        Image::setColorMap(id);
    ImageGray::setBlackBackground(!o.whiteBackground);
    // Without a size the rendering asks for 800 by 600. These sides and the points, which may be
    // as many as 1e15, are brought down by fuzz::render to at most 64 a side and 2000 points.
    auto image = fuzz::render(Skeleton("dragon"), o.width.value_or(800), o.height.value_or(600),
                              o.points, color, !o.pseudoDensity);
    // The path in the input only chooses the format. The picture goes to the scratch file, so no
    // file is created under a name taken from the input.
    fuzz::require(format.write(*image, fuzz::scratchFile(""), "", error),
                  "the rendering is written in the format the output names");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::resetSettings();
    const std::vector<std::string> words = arguments(fuzz::text(data, size));
    RenderOptions options;
    std::string error;
    if (!parse(words, options, error)) {
        fuzz::require(!error.empty() && error.find('\n') == std::string::npos,
                      "a refused command line gives a one-line reason");
        return 0;
    }
    RenderOptions again, spelled;
    fuzz::require(parse(words, again, error) && same(options, again),
                  "a command line parses the same the second time");
    // Ranges, spelling out and rendering concern the render action alone; any other action is done
    // once it has parsed the same twice.
    if (options.action != RenderOptions::Action::render)
        return 0;
    // Has to come before spelledOut, which reads the height whenever there is a width.
    requireInRange(options);
    fuzz::require(parse(spelledOut(options), spelled, error) && same(options, spelled),
                  "the options spelled out in full parse to the same options");
    use(options);
    return 0;
}
