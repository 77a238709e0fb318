/*
 * Turns the argument vector into a RenderOptions or a one-line error. getopt_long yields one code
 * per option; parse() offers it first to applyFlag(), for options without a value, and then to
 * applyValue(), which hands the text to the matching static parser. When a parser returns false,
 * error holds the reason and the target must not be used. The two operands are taken last, once
 * the scan has ended, and are not required for help or version. The scan works on getopt's global
 * variables, so two threads must not parse at the same time.
 */
#include "RenderOptions.h"

#include "ImageSize.h"

#include <getopt.h>

#include <charconv>
#include <cmath>

namespace {

// The last field is the code getopt_long returns, since the flag pointer is null. Codes missing
// from the short option string in parse(), such as 'S' or 'Z', can be reached by the long name
// only. The row of zeros ends the table and must stay last.
const option longOptions[] = {{"params", required_argument, nullptr, 'p'},
                              {"size", required_argument, nullptr, 's'},
                              {"points", required_argument, nullptr, 'n'},
                              {"color", required_argument, nullptr, 'c'},
                              {"jobs", required_argument, nullptr, 'j'},
                              {"seed", required_argument, nullptr, 'S'},
                              {"zoom", required_argument, nullptr, 'Z'},
                              {"rotation", required_argument, nullptr, 'R'},
                              {"transition", required_argument, nullptr, 'T'},
                              {"select", required_argument, nullptr, 'L'},
                              {"pseudo", no_argument, nullptr, 'P'},
                              {"white", no_argument, nullptr, 'W'},
                              {"bitmap", no_argument, nullptr, 'B'},
                              {"quiet", no_argument, nullptr, 'q'},
                              {"dimension", no_argument, nullptr, 'D'},
                              {"help", no_argument, nullptr, 'h'},
                              {"version", no_argument, nullptr, 'V'},
                              {nullptr, 0, nullptr, 0}};

// Compares against ASCII directly, so the result depends on no locale and a negative char needs no
// cast, as it would for std::isdigit.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Empty text is refused here, otherwise parseBounded would read it as 0. Signs, blanks and points
// fail too, so "+5" and "-1" are not numbers.
bool allDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (char c : text)
        if (!isDigit(c))
            return false;
    return true;
}

// Decimal digits only; values beyond limit are reported as too large rather than wrapped.
bool parseBounded(std::string_view text, std::int64_t limit, std::int64_t& value) {
    // False means "not a number" and leaves value as it was; true may still mean "too large", so
    // callers have to compare value with their limit.
    if (!allDigits(text))
        return false;
    value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value at or below limit before the next multiplication,
        // so a long row of digits cannot overflow. With limit 1024, "99999" goes 9, 99, 999, 9999
        // and stops there with 1025.
        if (value > limit) {
            value = limit + 1;
            return true;
        }
    }
    return true;
}

// A factor of 0 stands for "no suffix", which parsePoints tests for. Only k is taken in both
// cases; a lower-case m, g or t is left in the number and makes it fail.
double suffixFactor(char suffix) {
    switch (suffix) {
    case 'k':
    case 'K':
        return 1e3;
    case 'M':
        return 1e6;
    case 'G':
        return 1e9;
    case 'T':
        return 1e12;
    default:
        return 0;
    }
}

std::string quoted(std::string_view text) {
    return std::string("'").append(text).append("'");
}

// word is the argument getopt stopped at; a short option may sit inside a cluster like "-qx".
std::string badOption(int code, int shortOption, const char* word) {
    // A long option is named by the whole word, because optopt need not hold a character for it; a
    // short one is named by optopt, because the word may hold several options.
    std::string name = std::string_view(word).starts_with("--")
                           ? std::string(word)
                           : std::string("-") + static_cast<char>(shortOption);
    std::size_t equals = name.find('=');
    if (code == ':')
        return "option " + name + " needs a value";
    // getopt answers '?' both for a flag given a value and for an unknown option written with one,
    // so the message covers both. For "--quiet=1" the name is cut to "--quiet".
    if (equals != std::string::npos) {
        name.resize(equals);
        return "option " + name + " takes no value, or is unknown";
    }
    return std::string("unknown option ") + quoted(name);
}

// Shared by the three animation options. A second one is refused even if it repeats the first, as
// "--zoom 10 --zoom 20" does, because animation is no longer none. The kind is stored before the
// frame count is checked; a bad count ends the whole parse.
bool chooseAnimation(RenderOptions::Animation animation, std::string_view frames,
                     RenderOptions& options, std::string& error) {
    if (options.animation != RenderOptions::Animation::none) {
        error = "only one of --zoom, --rotation and --transition may be given";
        return false;
    }
    options.animation = animation;
    return RenderOptions::parseFrames(frames, options.frames, error);
}

// Expects a non-null value, so it may be called only for codes that require an argument. 'T' is
// not handled here, as it takes two words and parse() deals with it.
bool applyValue(int code, const char* value, RenderOptions& options, std::string& error) {
    std::string_view text(value);
    switch (code) {
    case 'Z':
        return chooseAnimation(RenderOptions::Animation::zoom, text, options, error);
    case 'R':
        return chooseAnimation(RenderOptions::Animation::rotation, text, options, error);
    case 'L': {
        // Parsed into a local because select is an optional: it stays unset unless the text is
        // valid, which keeps "not given" apart from slot 0.
        int slot = 0;
        if (!RenderOptions::parseSlot(text, slot, error))
            return false;
        options.select = slot;
        return true;
    }
    case 'p':
        options.parameterFile = value;
        return true;
    case 's': {
        int w = 0, h = 0;
        if (!RenderOptions::parseSize(text, w, h, error))
            return false;
        options.width = w;
        options.height = h;
        return true;
    }
    case 'n':
        // Records that the count was typed. The value of points alone cannot tell, since it starts
        // at 20000000, while an animation has a default of its own.
        options.pointsGiven = true;
        return RenderOptions::parsePoints(text, options.points, error);
    case 'c':
        options.colorMap = value;
        // An empty value, as in --color "", would look the same as no option at all, because
        // colorMap starts out empty.
        if (options.colorMap.empty())
            error = "colour map name is empty";
        return !options.colorMap.empty();
    case 'j':
        return RenderOptions::parseJobs(text, options.jobs, error);
    case 'S': {
        std::uint64_t seed = 0;
        if (!RenderOptions::parseSeed(text, seed, error))
            return false;
        options.seed = seed;
        return true;
    }
    }
    return false;
}

// False means "not a flag" here, not failure: error stays untouched and the caller goes on to
// applyValue().
bool applyFlag(int code, RenderOptions& options) {
    switch (code) {
    case 'P':
        options.pseudoDensity = true;
        return true;
    case 'W':
        options.whiteBackground = true;
        return true;
    case 'B':
        options.bitmap = true;
        return true;
    case 'q':
        options.quiet = true;
        return true;
    case 'D':
        options.dimension = true;
        return true;
    case 'h':
        // The scan goes on after help or version, so a bad option further on still fails, and with
        // both given the last one wins.
        options.action = RenderOptions::Action::help;
        return true;
    case 'V':
        options.action = RenderOptions::Action::version;
        return true;
    }
    return false;
}

} // namespace

bool RenderOptions::parseSize(std::string_view text, int& width, int& height, std::string& error) {
    std::size_t cross = text.find_first_of("xX");
    std::int64_t w = 0, h = 0;
    // The split is at the first x, so "800x600x2" leaves "600x2" as the height and fails on its
    // digits. The npos test must come first: npos + 1 wraps to 0 and the height would be taken
    // from the whole text.
    if (cross == std::string_view::npos || !parseBounded(text.substr(0, cross), maxImageSide, w) ||
        !parseBounded(text.substr(cross + 1), maxImageSide, h)) {
        error = std::string("size ") + quoted(text) + " is not WIDTHxHEIGHT";
        return false;
    }
    // An oversized side arrives as maxImageSide + 1, so it gets the range message and not the
    // format one; "0x600" ends here too. width and height are written only when both sides pass.
    if (w < 1 || h < 1 || w > maxImageSide || h > maxImageSide) {
        error = std::string("size ") + quoted(text) +
                " is out of range: width and height must be 1..15000";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool RenderOptions::parsePoints(std::string_view text, std::int64_t& points, std::string& error) {
    std::string_view number = text;
    double factor = 1;
    // "100M" becomes 100 with factor 1e6, while "1e8" ends in a digit and keeps factor 1.
    if (!number.empty() && suffixFactor(number.back()) != 0) {
        factor = suffixFactor(number.back());
        number.remove_suffix(1);
    }
    double value = 0;
    const char* end = number.data() + number.size();
    // from_chars would also accept a minus sign, "inf" and "nan"; asking for a leading digit or
    // point keeps them out.
    bool numeric = !number.empty() && (isDigit(number.front()) || number.front() == '.');
    auto result = std::from_chars(number.data(), end, value);
    // The ptr test refuses trailing characters, as in "12abc", which from_chars would otherwise
    // accept as 12.
    if (!numeric || result.ec != std::errc() || result.ptr != end) {
        error = std::string("point count ") + quoted(text) +
                " is not a number (examples: 20000000, 1e8, 100M)";
        return false;
    }
    value *= factor;
    double whole = std::round(value);
    // The test comes after scaling, so "1.5k" passes as 1500 while "1.5" is refused, being 0.5
    // away from 2. The tolerance grows with the value, to absorb the rounding of products of
    // decimal fractions.
    if (std::fabs(value - whole) > 1e-9 * std::max(1.0, whole)) {
        error = std::string("point count ") + quoted(text) + " is not a whole number";
        return false;
    }
    if (whole < 1) {
        error = std::string("point count ") + quoted(text) + " must be at least 1";
        return false;
    }
    // Compared as double, before the cast, because converting a double beyond the int64 range is
    // undefined. 1e15 is exact in a double. A product that overflowed to infinity gets this far,
    // as infinity minus infinity is NaN and compares false above, and it is refused here.
    if (whole > static_cast<double>(maxPoints)) {
        error = std::string("point count ") + quoted(text) + " is too large (at most 1e15)";
        return false;
    }
    points = static_cast<std::int64_t>(whole);
    return true;
}

bool RenderOptions::parseJobs(std::string_view text, int& jobs, std::string& error) {
    std::int64_t value = 0;
    // parseBounded reports an excess as maxJobs + 1, hence the second test. 0 is valid and means
    // all cores. The upper bound in the message is plain text and has to follow maxJobs.
    if (!parseBounded(text, maxJobs, value) || value > maxJobs) {
        error = std::string("thread count ") + quoted(text) + " must be 0 (all cores) to 1024";
        return false;
    }
    jobs = static_cast<int>(value);
    return true;
}

bool RenderOptions::parseSeed(std::string_view text, std::uint64_t& seed, std::string& error) {
    const char* end = text.data() + text.size();
    // The seed may use all 64 unsigned bits, more than parseBounded's signed value can hold.
    // from_chars reports overflow in ec, so 18446744073709551616 is refused and not wrapped. It
    // writes seed directly, even for "12x", so callers pass a local.
    auto result = std::from_chars(text.data(), end, seed);
    if (!allDigits(text) || result.ec != std::errc() || result.ptr != end) {
        error = std::string("seed ") + quoted(text) + " must be a whole number from 0 to 2^64-1";
        return false;
    }
    return true;
}

bool RenderOptions::parseFrames(std::string_view text, int& frames, std::string& error) {
    std::int64_t value = 0;
    // Unlike the thread count, 0 is refused: an animation has at least one frame.
    if (!parseBounded(text, maxFrames, value) || value < 1 || value > maxFrames) {
        error = std::string("frame count ") + quoted(text) + " must be 1 to 1000";
        return false;
    }
    frames = static_cast<int>(value);
    return true;
}

bool RenderOptions::parseSlot(std::string_view text, int& slot, std::string& error) {
    std::int64_t value = 0;
    if (!parseBounded(text, 64, value) || value > 64) {
        error = std::string("slot ") + quoted(text) +
                " must be 0 (the general frame) to 64 (a map)";
        return false;
    }
    slot = static_cast<int>(value);
    return true;
}

bool RenderOptions::parse(int argc, char* argv[], RenderOptions& options, std::string& error) {
    // With glibc, 0 makes getopt start afresh, its internal state included, so parse() can run
    // more than once in a process. opterr = 0 stops getopt from printing messages of its own.
    optind = 0;
    opterr = 0;
    int code;
    // The leading colon makes getopt return ':' for a missing value in place of '?', and badOption
    // relies on that difference.
    while ((code = getopt_long(argc, argv, ":p:s:n:c:j:qhV", longOptions, nullptr)) != -1) {
        if (code == '?' || code == ':') {
            error = badOption(code, optopt, argv[optind - 1]);
            return false;
        }
        // --transition OTHER FRAMES: the frame count is the word after the option's value.
        if (code == 'T') {
            // getopt has already moved optind past OTHER, so it indexes the next word. In
            // "--transition b.ifs 12 a.ifs out.mng" it points at 12, and the increment below lets
            // the scan resume at a.ifs, so 12 is not counted as an operand.
            if (optind >= argc) {
                error = "option --transition needs OTHER.ifs and FRAMES";
                return false;
            }
            options.other = optarg;
            if (!chooseAnimation(Animation::transition, argv[optind++], options, error))
                return false;
            continue;
        }
        // The order matters: optarg is null for a flag, and applyValue would build a string_view
        // from it. A flag that was applied ends the test before that call.
        if (!applyFlag(code, options) && !applyValue(code, optarg, options, error))
            return false;
    }
    if (options.action != Action::render)
        return true;
    // GNU getopt moves operands behind the options while it scans, so they stand from optind on,
    // even if they were typed first.
    int rest = argc - optind;
    if (rest != 2) {
        error = rest < 2 ? "missing INPUT or OUTPUT (try --help)"
                         : "too many arguments (expected INPUT OUTPUT)";
        return false;
    }
    options.input = argv[optind];
    options.output = argv[optind + 1];
    return true;
}

// Defaults and ranges are typed into this text, so a change to points, defaultFramePoints or an
// option's limits must be repeated here.
std::string RenderOptions::usage() {
    return "Usage: torva-render [options] INPUT OUTPUT\n"
           "Renders the attractor of a skeleton (.ifs, or a PNG written by Torva) to OUTPUT\n"
           "(.png, .pgm or .bmp), or one cycle of an animation of it to OUTPUT .mng or to\n"
           "one PNG per frame named by a pattern such as frames/zoom-%04d.png. INPUT may also\n"
           "be FILE:ENTRY, an entry of a Fractint IFS file.\n"
           "\n"
           "  -p, --params FILE    read settings from a parameter file (param.xml)\n"
           "  -s, --size WxH       image size, 1..15000 each (default 800x600 or the\n"
           "                       parameter file's imageSavedWidth x imageSavedHeight)\n"
           "  -n, --points N       points to plot, e.g. 20000000, 1e8, 100M (default 20M;\n"
           "                       for an animation, points per frame, default 1M)\n"
           "  -c, --color MAP      colour with a built-in map (autumn, fast, cmy, rgb,\n"
           "                       light-cmy, dark, rich) or a POV-Ray .map file\n"
           "      --pseudo         use the pseudo-density model (one thread)\n"
           "      --white          white background\n"
           "      --bitmap         write a 1-bit BMP (OUTPUT must end in .bmp)\n"
           "  -j, --jobs N         worker threads (default 0: all cores)\n"
           "      --seed N         seed of the random source, for a reproducible image\n"
           "      --zoom FRAMES    the zoom into the selected map, FRAMES frames\n"
           "      --rotation FRAMES\n"
           "                       the selected map (0: the whole view) turned once around\n"
           "                       in 2 x FRAMES frames\n"
           "      --transition OTHER FRAMES\n"
           "                       INPUT morphing into the skeleton OTHER and back,\n"
           "                       2 x (FRAMES + 1) frames\n"
           "      --select K       the map to zoom into or to turn (0: the general frame)\n"
           "  -q, --quiet          no progress bar and no notes\n"
           "      --dimension      print the similarity dimension (linear systems) and the\n"
           "                       box-counting estimate of the rendered image\n"
           "  -h, --help           show this help\n"
           "  -V, --version        show the version\n";
}
