/*
 * Splits an output path around its single frame number and builds file names from the parts. The
 * scan in parse collects literal text into before until the number is found and into after from
 * then on, and the caller's pattern is assigned only once every check has passed. Later, name pads
 * a frame number to the stored width and joins the three pieces.
 */
#include "FramePattern.h"

#include <cctype>

namespace {

bool endsInPng(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

} // namespace

// A path whose only percent signs are doubled, such as "a%%.png", counts as a pattern too; parse
// then refuses it for lack of a number.
bool FramePattern::isPattern(const std::string& path) {
    return path.find('%') != std::string::npos;
}

bool FramePattern::parse(const std::string& path, FramePattern& pattern, std::string& error) {
    FramePattern read;
    bool number = false;
    std::string* part = &read.before;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') {
            *part += path[i];
            continue;
        }
        if (i + 1 < path.size() && path[i + 1] == '%') {
            *part += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool zeros = j < path.size() && path[j] == '0';
        if (zeros)
            ++j;
        int width = 0;
        // The bound on width ends the loop long before the int could overflow: the largest value
        // reachable is 20 * 10 + 9 = 209. For "%999d" it stops at 99 with a digit left where the d
        // should be, and the pattern is refused.
        while (j < path.size() && std::isdigit(static_cast<unsigned char>(path[j])) &&
               width <= 20)
            width = width * 10 + (path[j++] - '0');
        if (j >= path.size() || path[j] != 'd' || width > 20) {
            error = "output pattern '" + path +
                    "' may hold only %d, %Nd or %0Nd (N up to 20) and %%";
            return false;
        }
        if (number) {
            error = "output pattern '" + path + "' holds more than one frame number";
            return false;
        }
        number = true;
        read.zeros = zeros;
        read.width = width;
        part = &read.after;
        // Leaves i on the d, which the loop's own increment then passes.
        i = j;
    }
    if (!number) {
        error = "output pattern '" + path + "' holds no frame number (%d)";
        return false;
    }
    if (!endsInPng(path)) {
        error = "the frames of '" + path + "' are written as PNG: the pattern must end in .png";
        return false;
    }
    pattern = read;
    return true;
}

std::string FramePattern::name(int frame) const {
    std::string digits = std::to_string(frame);
    // The width is a minimum: with %04d frame 7 becomes 0007, while 12345 is kept whole.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), zeros ? '0' : ' ');
    return before + digits + after;
}
