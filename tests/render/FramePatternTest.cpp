/*
 * Checks that a file name pattern with one frame number is parsed and then expanded as printf
 * would do it. A width pads but never cuts, %% stands for a percent sign, and every refusal has to
 * come with an error text.
 */
#include "FramePattern.h"

#include <gtest/gtest.h>

TEST(FramePattern, NamesFramesFromZero) {
    struct Case {
        const char* pattern;
        int frame;
        const char* name;
    } cases[] = {
        {"f-%d.png", 7, "f-7.png"},
        {"frames/zoom-%04d.png", 7, "frames/zoom-0007.png"},
        {"f%3d.PNG", 42, "f 42.PNG"},
        {"%02d.png", 123, "123.png"},
        {"100%%-%d.png", 0, "100%-0.png"},
    };
    for (const Case& c : cases) {
        FramePattern pattern;
        std::string error;
        ASSERT_TRUE(FramePattern::parse(c.pattern, pattern, error)) << c.pattern << ": " << error;
        EXPECT_EQ(pattern.name(c.frame), c.name);
    }
}

TEST(FramePattern, RefusesWhatPrintfWouldMisread) {
    // Widths of one or two digits pass above, but %123d does not; the last two have a valid number
    // and fail on their ending.
    for (const char* bad : {"f-%s.png", "f-%d-%d.png", "f-%%.png", "f-%.png", "f-%-3d.png",
                            "f-%123d.png", "f-%d.mng", "f-%d"}) {
        FramePattern pattern;
        std::string error;
        EXPECT_FALSE(FramePattern::parse(bad, pattern, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
