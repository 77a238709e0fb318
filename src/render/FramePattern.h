#pragma once

#include <string>

// The names of an animation's frames written one PNG each: OUTPUT holds one printf-style
// number, %d, %Nd or %0Nd (N at most 20), which takes the frame number from 0; %% stands
// for a percent sign.
class FramePattern {
public:
    // Whether path holds a % at all: it then asks for a frame sequence and must be valid.
    static bool isPattern(const std::string& path);
    // Checks the pattern; false with a reason when it holds no number or more than one, another
    // conversion, or does not end in .png.
    static bool parse(const std::string& path, FramePattern& pattern, std::string& error);
    std::string name(int frame) const;

private:
    std::string before, after;
    int width = 0;
    bool zeros = false;
};
