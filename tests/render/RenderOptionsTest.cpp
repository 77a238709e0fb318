/*
 * Tests how the command line becomes a RenderOptions object, without starting the program. The
 * parsers for single values are called directly with tables of accepted and refused texts. Whole
 * command lines go through the local parse helper, which builds the argument array that getopt
 * expects. A refused text must return false and leave a message, which most tables also check for
 * its wording.
 */
#include "RenderOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// getopt permutes and keeps pointers into argv, so each call gets fresh mutable copies.
struct Arguments {
    // Owns the text that pointers refers to, so words must not change once the constructor has
    // filled pointers.
    std::vector<std::string> words;
    std::vector<char*> pointers;
    Arguments(std::initializer_list<const char*> list) : words(list.begin(), list.end()) {
        // Stands for argv[0], which getopt skips. It goes in before the pointers are taken,
        // because inserting moves the strings.
        words.insert(words.begin(), "torva-render");
        for (std::string& w : words)
            pointers.push_back(w.data());
        // argv ends with a null pointer, which count leaves out because it counts the words.
        pointers.push_back(nullptr);
    }
    int count() const { return static_cast<int>(words.size()); }
};

// Takes its arguments by value, so getopt reorders a pointer array of its own. In a copy those
// pointers still lead to the words of the original, which must therefore outlive the call.
bool parse(Arguments args, RenderOptions& options, std::string& error) {
    return RenderOptions::parse(args.count(), args.pointers.data(), options, error);
}

} // namespace

TEST(RenderOptions, PointCounts) {
    // Suffixes are decimal and a fraction is fine if the result is whole: 2.5k is 2500, but 1.5 is
    // refused. 1e15 is accepted and 1e16 is not. The C number functions would take " 5", "inf" and
    // "0x10", so these rows guard against handing the text straight to them.
    struct Case {
        const char* text;
        bool ok;
        std::int64_t points;
    } cases[] = {
        {"20000000", true, 20000000},
        {"1e8", true, 100000000},
        {"100M", true, 100000000},
        {"2.5k", true, 2500},
        {"3G", true, 3000000000},
        {"1.5e6", true, 1500000},
        {"1", true, 1},
        {"1e15", true, 1000000000000000},
        {"0", false, 0},
        {"0M", false, 0},
        {"-5", false, 0},
        {"1.5", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"10Q", false, 0},
        {"M", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e16", false, 0},
        {"1e999", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t points = -1;
        std::string error;
        EXPECT_EQ(RenderOptions::parsePoints(c.text, points, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(points, c.points) << c.text;
        } else {
            // The message must quote the refused text unchanged, spaces included; for an empty
            // text that is a bare pair of quotes.
            EXPECT_NE(error.find('\'' + std::string(c.text) + '\''), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        }
    }
}

TEST(RenderOptions, Sizes) {
    // Both sides must lie within 1 to 15000, and the separator may be a capital X. The row with
    // twenty nines does not fit any integer type and must be refused, not wrapped into range.
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    } cases[] = {
        {"800x600", true, 800, 600},
        {"1x1", true, 1, 1},
        {"15000X15000", true, 15000, 15000},
        {"0x600", false, 0, 0},
        {"800x0", false, 0, 0},
        {"15001x10", false, 0, 0},
        {"-800x600", false, 0, 0},
        {"800", false, 0, 0},
        {"800x", false, 0, 0},
        {"x600", false, 0, 0},
        {"800x600x2", false, 0, 0},
        {"800.5x600", false, 0, 0},
        {"99999999999999999999x1", false, 0, 0},
        {"800 x600", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        std::string error;
        EXPECT_EQ(RenderOptions::parseSize(c.text, w, h, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string error;
    int w, h;
    // Called again only for its message, which has to tell the user the allowed range.
    RenderOptions::parseSize("0x600", w, h, error);
    EXPECT_NE(error.find("1..15000"), std::string::npos) << error;
}

TEST(RenderOptions, JobsAndSeeds) {
    int jobs = -1;
    std::string error;
    EXPECT_TRUE(RenderOptions::parseJobs("8", jobs, error));
    EXPECT_EQ(jobs, 8);
    // Zero is a valid count, and it is also the value of jobs when no -j is given.
    EXPECT_TRUE(RenderOptions::parseJobs("0", jobs, error));
    EXPECT_EQ(jobs, 0);
    for (const char* bad : {"-1", "1025", "two", "", "4.0"})
        EXPECT_FALSE(RenderOptions::parseJobs(bad, jobs, error)) << bad;

    std::uint64_t seed = 0;
    // The largest 64-bit value, 2^64 - 1, must pass; one more, in the list below, must not.
    EXPECT_TRUE(RenderOptions::parseSeed("18446744073709551615", seed, error));
    EXPECT_EQ(seed, 18446744073709551615ULL);
    // "-1" matters because strtoull accepts a minus sign and would turn it into the largest seed.
    for (const char* bad : {"18446744073709551616", "-1", "", "12a", "+3"})
        EXPECT_FALSE(RenderOptions::parseSeed(bad, seed, error)) << bad;
}

TEST(RenderOptions, LongAndShortFormsFillTheSameFields) {
    RenderOptions shortForm, longForm;
    std::string error;
    ASSERT_TRUE(parse({"-p", "param.xml", "-s", "320x200", "-n", "1e6", "-c", "rich", "-j", "3",
                       "-q", "in.ifs", "out.png"},
                      shortForm, error))
        << error;
    // Mixes both ways to give a long option its value, "--size=320x200" and a separate word. The
    // extra options at the end have no counterpart in the short line, so they are checked apart
    // from the loop.
    ASSERT_TRUE(parse({"--params", "param.xml", "--size=320x200", "--points", "1e6", "--color",
                       "rich", "--jobs", "3", "--quiet", "--seed", "77", "--pseudo", "--white",
                       "--bitmap", "in.ifs", "out.png"},
                      longForm, error))
        << error;
    for (const RenderOptions* o : {&shortForm, &longForm}) {
        EXPECT_EQ(o->parameterFile, "param.xml");
        EXPECT_EQ(o->width, 320);
        EXPECT_EQ(o->height, 200);
        EXPECT_EQ(o->points, 1000000);
        EXPECT_EQ(o->colorMap, "rich");
        EXPECT_EQ(o->jobs, 3);
        EXPECT_TRUE(o->quiet);
        EXPECT_EQ(o->input, "in.ifs");
        EXPECT_EQ(o->output, "out.png");
    }
    EXPECT_EQ(longForm.seed, 77u);
    // The seed is optional, so that no seed can be told apart from a seed of 0.
    EXPECT_FALSE(shortForm.seed.has_value());
    EXPECT_TRUE(longForm.pseudoDensity && longForm.whiteBackground && longForm.bitmap);
    EXPECT_FALSE(shortForm.pseudoDensity || shortForm.whiteBackground || shortForm.bitmap);
}

TEST(RenderOptions, DefaultsAndOptionsAfterTheFileNames) {
    RenderOptions o;
    std::string error;
    // The option stands behind the file names; parsing must not stop at the first word that is not
    // an option.
    ASSERT_TRUE(parse({"in.ifs", "out.pgm", "-n", "5k"}, o, error)) << error;
    EXPECT_EQ(o.points, 5000);
    // An unset width means that the command line named no size, which leaves room for the one in a
    // parameter file.
    EXPECT_FALSE(o.width.has_value());
    EXPECT_EQ(o.jobs, 0);
    EXPECT_TRUE(o.colorMap.empty());
    EXPECT_EQ(o.action, RenderOptions::Action::render);
    RenderOptions d;
    ASSERT_TRUE(parse({"a", "b"}, d, error));
    // The point count without -n is 20 million.
    EXPECT_EQ(d.points, 20000000);
}

TEST(RenderOptions, HelpAndVersionNeedNoFiles) {
    struct Case {
        std::initializer_list<const char*> args;
        RenderOptions::Action action;
    } cases[] = {{{"-h"}, RenderOptions::Action::help},
                 {{"--help"}, RenderOptions::Action::help},
                 {{"-V"}, RenderOptions::Action::version},
                 {{"--version"}, RenderOptions::Action::version}};
    for (const Case& c : cases) {
        RenderOptions o;
        std::string error;
        // Succeeds although no input or output is named; the same empty places are an error when
        // the action is to render.
        EXPECT_TRUE(parse(Arguments(c.args), o, error)) << error;
        EXPECT_EQ(o.action, c.action);
    }
}

TEST(RenderOptions, BadCommandLinesGiveOneLineReasons) {
    // In "-qx" the unknown letter follows a valid one in the same word, and the message must name
    // x, not the whole word. In "-j -2" the -2 has to be read as the value of -j and refused as a
    // count, not taken for an option.
    struct Case {
        std::initializer_list<const char*> args;
        const char* reason;
    } cases[] = {
        {{"in.ifs"}, "missing INPUT or OUTPUT"},
        {{}, "missing INPUT or OUTPUT"},
        {{"a", "b", "c"}, "too many arguments"},
        {{"-x", "a", "b"}, "unknown option '-x'"},
        {{"-qx", "a", "b"}, "unknown option '-x'"},
        {{"--frobnicate", "a", "b"}, "unknown option '--frobnicate'"},
        {{"--quiet=yes", "a", "b"}, "option --quiet takes no value"},
        {{"a", "b", "-n"}, "option -n needs a value"},
        {{"a", "b", "--seed"}, "option --seed needs a value"},
        {{"-n", "0", "a", "b"}, "must be at least 1"},
        {{"-s", "0x0", "a", "b"}, "out of range"},
        {{"-s", "big", "a", "b"}, "not WIDTHxHEIGHT"},
        {{"-j", "-2", "a", "b"}, "thread count"},
        {{"--seed", "x", "a", "b"}, "seed 'x'"},
        {{"-c", "", "a", "b"}, "colour map name is empty"},
    };
    for (const Case& c : cases) {
        RenderOptions o;
        std::string error;
        EXPECT_FALSE(parse(Arguments(c.args), o, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The program prints the reason as a single line, so it may not contain a newline.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(RenderOptions, UsageListsEveryOption) {
    std::string usage = RenderOptions::usage();
    for (const char* option : {"--params", "--size", "--points", "--color", "--pseudo", "--white",
                               "--bitmap", "--jobs", "--seed", "--quiet", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// --transition takes two words; getopt moves the file names behind the options, and the second
// word must travel with the option wherever it stands.
TEST(RenderOptions, AnimationsAndTheirFrameCounts) {
    // The Arguments are kept in the table, which lets their words outlive the parse calls below.
    // The last row puts --transition between the two file names: b.ifs and 7 must go to the
    // option, leaving in.ifs as the input and out.mng as the output.
    struct Case {
        Arguments args;
        RenderOptions::Animation animation;
        int frames;
        const char* other;
        const char* input;
    } cases[] = {
        {{"--zoom", "12", "in.ifs", "out.mng"}, RenderOptions::Animation::zoom, 12, "", "in.ifs"},
        {{"in.ifs", "--rotation=3", "out.mng"}, RenderOptions::Animation::rotation, 3, "",
         "in.ifs"},
        {{"--transition", "b.ifs", "7", "in.ifs", "out.mng"},
         RenderOptions::Animation::transition, 7, "b.ifs", "in.ifs"},
        {{"in.ifs", "--transition", "b.ifs", "7", "out.mng", "-q"},
         RenderOptions::Animation::transition, 7, "b.ifs", "in.ifs"},
    };
    for (Case& c : cases) {
        RenderOptions options;
        std::string error;
        // words keeps the order in which the row was written, with the program's name at 0, so
        // index 1 is the first argument of the row.
        ASSERT_TRUE(parse(c.args, options, error)) << c.args.words[1] << ": " << error;
        EXPECT_EQ(options.animation, c.animation);
        EXPECT_EQ(options.frames, c.frames);
        EXPECT_EQ(options.other, c.other);
        EXPECT_EQ(options.input, c.input);
        EXPECT_EQ(options.output, "out.mng");
    }
    RenderOptions options;
    std::string error;
    // One word follows the option but two are needed, so the parser must notice the end of the
    // line instead of reading past it.
    EXPECT_FALSE(parse({"a", "b", "--transition", "c.ifs"}, options, error));
    EXPECT_EQ(error, "option --transition needs OTHER.ifs and FRAMES");
    // Both words are present here, so the complaint is about the second one, which is not a
    // number.
    EXPECT_FALSE(parse({"a", "b", "--transition", "c.ifs", "x"}, options, error));
    EXPECT_EQ(error, "frame count 'x' must be 1 to 1000");
}
