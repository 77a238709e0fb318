/*
 * Tests the renderer from outside: each test starts the real program on fixture files and judges
 * it by exit status, messages and the bytes it leaves behind. PNG, PGM and BMP headers are read by
 * hand, while the program's own classes reopen the description stored in a PNG to compare it with
 * the input. Exit status 2 stands for a bad command line and 1 for a run that failed. Several
 * tests count the files in the output folder, because a render writes to a temporary file there
 * before the final name is replaced.
 */
#include "DescriptionError.h"
#include "IS.h"
#include "ImageGray.h"
#include "RenderCliFixture.h"
#include "Skeleton.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// BMP stores its numbers with the low byte first, unlike the PNG fields that pngHeader reads.
int le16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

} // namespace

TEST_F(RenderCliTest, BadInputFailsWithOneLineAndLeavesNoOutput) {
    std::string dragon = data + "/dragon.ifs";
    // The last word of args is the input and the words before it are options; the loop takes them
    // apart because render adds the input itself.
    struct Case {
        std::vector<std::string> args;
        std::string output;
        int status;
        std::string reason;
    } cases[] = {
        {{folder.string() + "/missing.ifs"}, "a.png", 1, "cannot open input"},
        {{folder.string()}, "a.png", 1, "is a folder"},
        {{data + "/not-a-skeleton.ifs"}, "a.png", 1, "holds no valid skeleton"},
        {{data + "/count-mismatch.ifs"}, "a.png", 1, "holds no valid skeleton"},
        {{data + "/general-frame-only.ifs"}, "a.png", 1, "holds no valid skeleton"},
        {{data + "/no-description.png"}, "a.png", 1, "holds no valid skeleton"},
        {{data + "/broken.png"}, "a.png", 1, "unreadable PNG"},
        {{"-s", "0x48", dragon}, "a.png", 2, "out of range"},
        {{"-s", "15001x48", dragon}, "a.png", 2, "out of range"},
        {{"-n", "0", dragon}, "a.png", 2, "at least 1"},
        {{dragon}, "a.jpg", 1, "unknown output format '.jpg'"},
        {{dragon}, "noextension", 1, "unknown output format"},
        {{"--bitmap", dragon}, "a.png", 1, "--bitmap needs"},
        {{dragon}, "missing-folder/a.png", 1, "cannot write to folder"},
        {{"-c", "mauve", dragon}, "a.png", 1, "unknown colour map 'mauve'"},
        {{"-c", data + "/no-stops.map", dragon}, "a.png", 1, "fewer than two usable"},
        {{"-c", folder.string() + "/gone.map", dragon}, "a.png", 1, "cannot open colour map"},
        {{"-p", dragon, dragon}, "a.png", 1, "is not a parameter file"},
        {{"-p", folder.string() + "/none.xml", dragon}, "a.png", 1, "cannot open parameter"},
        {{"--frobnicate", dragon}, "a.png", 2, "unknown option '--frobnicate'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::string input = args.back();
        args.pop_back();
        Result r = render(args, input, out(c.output));
        std::string label = c.reason;
        EXPECT_EQ(r.status, c.status) << label << ": " << r.err;
        // rfind with position 0 matches only at the start. Together with the newline count it
        // demands a single line that begins with the program's name.
        EXPECT_EQ(r.err.rfind("torva-render: ", 0), 0u) << label << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << label << ": " << r.err;
        // Neither the output nor a temporary file may remain. The folder is shared by the whole
        // table, so a leftover also fails the rows after it.
        EXPECT_EQ(filesInOut(), 0) << label;
    }
}

TEST_F(RenderCliTest, FailedRunKeepsTheFileItWouldHaveReplaced) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(out("keep.png")) << "precious";
    Result r = render({}, data + "/not-a-skeleton.ifs", out("keep.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readAll(out("keep.png")), "precious");
    EXPECT_EQ(filesInOut(), 1);
    Result ok = render({}, data + "/dragon.ifs", out("keep.png"));
    EXPECT_EQ(ok.status, 0) << ok.err;
    // 64 is the default width of render, which shows that the placeholder text gave way to a real
    // PNG.
    EXPECT_EQ(pngHeader(readAll(out("keep.png"))).width, 64);
    EXPECT_EQ(filesInOut(), 1) << "no temporary file is left beside the output";
}

// The PNG carries the skeleton as text, so a picture can serve as an input again. The maps read
// back from it must equal those of the original file.
TEST_F(RenderCliTest, PngReopensAsTheInputSkeleton) {
    Result r = render({"-s", "120x90"}, data + "/dragon.ifs", out("dragon.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    // render passes -q, so a successful run has nothing to say.
    EXPECT_TRUE(r.err.empty()) << r.err;
    Header h = pngHeader(readAll(out("dragon.png")));
    EXPECT_EQ(h.width, 120);
    EXPECT_EQ(h.height, 90);
    EXPECT_EQ(h.colorType, 0) << "grey without a colour map";

    std::string description = ImageGray::readDescription(out("dragon.png"));
    EXPECT_EQ(description.find("selectedFunction"), std::string::npos);
    Skeleton reopened(3), input(3);
    ASSERT_TRUE(reopened.fromText(description));
    ASSERT_TRUE(input.fromText(IS::readFile(data + "/dragon.ifs")));
    // Must stop the test on a mismatch, since the loop below uses one count to index both
    // skeletons.
    ASSERT_EQ(reopened.nb, input.nb);
    // The loop includes nb itself: the maps are numbered up to nb, and entry 0 is compared with
    // them. The floats must match exactly, so the text form may not lose digits.
    for (int i = 0; i <= input.nb; ++i) {
        const Function &a = reopened.functions[i], &b = input.functions[i];
        EXPECT_EQ(std::vector<float>({a.x1, a.y1, a.x2, a.y2, a.xc, a.yc}),
                  std::vector<float>({b.x1, b.y1, b.x2, b.y2, b.xc, b.yc}))
            << "map " << i;
    }
}

TEST_F(RenderCliTest, EverySystemTypeRendersOnSeveralThreadsAndReopens) {
    // The keyword is a piece of the stored description that shows the system type survived. The
    // formula is kept in prefix form: "+ * y y2 yc" means y * y2 + yc.
    struct Case {
        const char* file;
        const char* keyword;
    } cases[] = {{"sinusoidal.ifs", "<systemType>sinusoidal</systemType>"},
                 {"julia.ifs", "<systemType>juliaLinear</systemType>"},
                 {"formula.ifs", "<nextX>+ * y y2 yc</nextX>"}};
    for (const Case& c : cases) {
        Result r = render({"-j", "3", "-c", "rich"}, data + "/" + c.file, out("s.png"));
        ASSERT_EQ(r.status, 0) << c.file << ": " << r.err;
        // Colour type 2 is RGB, as opposed to the 0 of a grey image.
        EXPECT_EQ(pngHeader(readAll(out("s.png"))).colorType, 2) << c.file;
        EXPECT_NE(ImageGray::readDescription(out("s.png")).find(c.keyword), std::string::npos)
            << c.file;
    }
}

// Equal bytes are required only between runs with the same thread count; the images for one and
// three threads are not compared with each other.
TEST_F(RenderCliTest, SameSeedAndThreadCountGiveTheSameBytes) {
    std::string dragon = data + "/dragon.ifs";
    for (const char* jobs : {"1", "3"}) {
        ASSERT_EQ(render({"-j", jobs, "-c", "autumn"}, dragon, out("a.png")).status, 0);
        ASSERT_EQ(render({"-j", jobs, "-c", "autumn"}, dragon, out("b.png")).status, 0);
        EXPECT_EQ(readAll(out("a.png")), readAll(out("b.png"))) << "-j " << jobs;
    }
    // a.png still comes from the last pass, with three threads and seed 1, so the seed is the only
    // difference. The --seed 2 here follows the --seed 1 that render puts in front.
    ASSERT_EQ(render({"-j", "3", "--seed", "2", "-c", "autumn"}, dragon, out("c.png")).status, 0);
    EXPECT_NE(readAll(out("a.png")), readAll(out("c.png"))) << "another seed, another image";
}

TEST_F(RenderCliTest, GreyFormatsFollowTheExtension) {
    std::string dragon = data + "/dragon.ifs";
    ASSERT_EQ(render({}, dragon, out("a.pgm")).status, 0);
    std::string pgm = readAll(out("a.pgm"));
    EXPECT_EQ(pgm.rfind("P5\n#Generated by Torva", 0), 0u);
    EXPECT_NE(pgm.find("\n64 48\n255\n"), std::string::npos);
    // The pixels start right after the line with the highest grey value; 5 is the length of
    // "\n255\n". One byte per pixel then makes 64 * 48 = 3072 bytes.
    std::size_t pixels = pgm.find("\n255\n") + 5;
    EXPECT_EQ(pgm.size() - pixels, 64u * 48u);
    EXPECT_EQ(pgm[pixels], 0) << "black background in the corner";

    ASSERT_EQ(render({"--white"}, dragon, out("w.pgm")).status, 0);
    std::string white = readAll(out("w.pgm"));
    // Without the cast, a byte of 255 would compare as -1 where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(white[white.find("\n255\n") + 5]), 255);

    // The sizes follow from the BMP variant with a 12-byte info header and 3-byte palette entries.
    // The two headers take 14 + 12 = 26 bytes; 256 colours add 768 to make 794, and 2 colours add
    // 6 to make 32. A row of 64 pixels takes 64 bytes, or 8 at one bit each, both multiples of
    // four, so no padding is added.
    struct Case {
        std::vector<std::string> args;
        int bitsPerPixel;
        std::size_t fileSize;
    } bmps[] = {{{}, 8, 64 * 48 + 794}, {{"--bitmap"}, 1, 8 * 48 + 32}};
    for (const Case& c : bmps) {
        // The extension is in capitals on purpose: the format must be recognised whatever the
        // case.
        ASSERT_EQ(render(c.args, dragon, out("a.BMP")).status, 0);
        std::string bmp = readAll(out("a.BMP"));
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        // In this header width and height are 16-bit numbers at 18 and 20, and the bits per pixel
        // stand at 24.
        EXPECT_EQ(le16(bmp, 18), 64);
        EXPECT_EQ(le16(bmp, 20), 48);
        EXPECT_EQ(le16(bmp, 24), c.bitsPerPixel);
        EXPECT_EQ(bmp.size(), c.fileSize);
    }
}

TEST_F(RenderCliTest, ColourMapsByNameAndFromAPovRayFile) {
    std::string dragon = data + "/dragon.ifs";
    std::string previous;
    // "Rich" checks that a name is found regardless of case. The last two entries are paths to map
    // files instead of names.
    std::vector<std::string> maps{"autumn",    "fast", "cmy",  "rgb",
                                  "light-cmy", "dark", "Rich", data + "/two-colors.map",
                                  data + "/rgb-form.map"};
    for (const std::string& map : maps) {
        Result r = render({"-c", map}, dragon, out("c.png"));
        ASSERT_EQ(r.status, 0) << map << ": " << r.err;
        std::string bytes = readAll(out("c.png"));
        EXPECT_EQ(pngHeader(bytes).colorType, 2) << map;
        // Each image is compared only with the one before it. All runs share a seed, so a
        // difference can come only from the map; two neighbours in the list must therefore differ
        // in colours.
        EXPECT_NE(bytes, previous) << map << " looks like the map before it";
        previous = bytes;
    }
}

TEST_F(RenderCliTest, ColourIsDroppedWithANoteForGreyFormats) {
    // Uses run because render would add -q, which silences the note, as the second half of the
    // test confirms.
    Result noisy = run({"--seed", "1", "-n", "1000", "-s", "32x32", "-c", "rich",
                        data + "/dragon.ifs", out("a.pgm")});
    EXPECT_EQ(noisy.status, 0);
    EXPECT_NE(noisy.err.find("only PNG files keep colour"), std::string::npos) << noisy.err;
    Result quiet = render({"-c", "rich"}, data + "/dragon.ifs", out("b.pgm"));
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(quiet.err.empty()) << quiet.err;
}

TEST_F(RenderCliTest, ParameterFileSetsSizeBackgroundAndIsCorrected) {
    // Uses run again: the -s that render adds would override the size in the parameter file, and
    // -q would hide the notes about corrected values.
    Result r = run({"--seed", "1", "-n", "5000", "-p", data + "/small.xml", data + "/dragon.ifs",
                    out("p.pgm")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The newline in the expected text ends the list, so no further name may follow the last one.
    EXPECT_NE(r.err.find("replaced by defaults: pointsForFraming\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("read as 0, false or none: logProbaHitMax, transparency\n"),
              std::string::npos)
        << r.err;
    std::string pgm = readAll(out("p.pgm"));
    EXPECT_NE(pgm.find("\n123 45\n"), std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(pgm[pgm.find("\n255\n") + 5]), 255) << "white background";

    // Here the command line holds two sizes and a parameter file; the last -s decides.
    Result sized =
        render({"-p", data + "/small.xml", "-s", "30x20"}, data + "/dragon.ifs", out("s.png"));
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_EQ(pngHeader(readAll(out("s.png"))).width, 30) << "-s wins over the file";
}

TEST_F(RenderCliTest, PseudoDensityRunsOnOneThread) {
    // Run without -q to see the note that the four requested threads are reduced to one.
    Result r = run({"--seed", "4", "-n", "20000", "-s", "64x48", "--pseudo", "-j", "4",
                    data + "/dragon.ifs", out("p.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("one thread"), std::string::npos) << r.err;
    Result again =
        render({"--seed", "4", "--pseudo", "-j", "2"}, data + "/dragon.ifs", out("q.png"));
    ASSERT_EQ(again.status, 0);
    Result single = render({"--seed", "4", "--pseudo"}, data + "/dragon.ifs", out("r.png"));
    // q.png asked for two threads and r.png named no count, yet the bytes must agree.
    EXPECT_EQ(readAll(out("q.png")), readAll(out("r.png"))) << "-j makes no difference";
}

TEST_F(RenderCliTest, InterruptedRunLeavesNoFile) {
    for (int sig : {SIGINT, SIGTERM}) {
        // Written anew for each signal, so the folder holds one file before the run and a second
        // one means that the temporary file exists.
        std::ofstream(out("old.png")) << "old";
        // 1e12 points keep the program busy far longer than the test waits, so the signal always
        // meets a running render.
        pid_t pid = spawn(
            {"-q", "-n", "1e12", "-s", "64x48", "-j", "2", data + "/dragon.ifs", out("old.png")});
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls instead of sleeping for a fixed time; the deadline keeps the test from hanging if
        // the file never appears.
        while (filesInOut() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(filesInOut(), 2) << "the render did not start its temporary file";
        // The temporary file may exist before the points are being computed, so the render gets a
        // moment more to get under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, sig);
        Result r = finish(pid);
        // finish gives the same number whether the process dies by the signal or exits with 128
        // plus its number, so either ending passes.
        EXPECT_EQ(r.status, 128 + sig) << r.err;
        EXPECT_EQ(filesInOut(), 1);
        EXPECT_EQ(readAll(out("old.png")), "old");
    }
}

// The framing cannot look at the flag a first Ctrl+C raises: the signal ends the run at once
// (a hundred million framing points here) and takes the temporary file with it. That the signal
// ends the process itself while the framing runs is checked in the interruption tests.
TEST_F(RenderCliTest, CtrlCDuringTheFramingEndsTheRunAtOnce) {
    // Only 1000 points are to be drawn, so the time goes into the framing that the parameter file
    // asks for.
    pid_t pid = spawn({"-q", "-n", "1000", "-s", "64x48", "-p", data + "/long-framing.xml",
                       data + "/dragon.ifs", out("framed.png")});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // No older output exists here, so a single file is already the temporary one.
    while (filesInOut() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(filesInOut(), 1) << "the render did not start its temporary file";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, SIGINT);
    Result r = finish(pid);
    EXPECT_EQ(r.status, 128 + SIGINT) << r.err;
    EXPECT_EQ(filesInOut(), 0);
}

TEST_F(RenderCliTest, HelpAndVersion) {
    Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: torva-render"), std::string::npos);
    EXPECT_NE(help.out.find("--points"), std::string::npos);
    Result version = run({"-V"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "1.1\n");
    EXPECT_EQ(run({"--version"}).out, "1.1\n");
    Result none = run({});
    // A missing argument is a usage error and gives 2, whereas help and version succeed without
    // any file names.
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("missing INPUT or OUTPUT"), std::string::npos);
}

TEST_F(RenderCliTest, FractintEntriesByName) {
    const std::string library = data + "/library-fractint.ifs";
    // The text after the colon selects one entry of a library file that holds several.
    Result r = render({}, library + ":corners", out("corners.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    Skeleton rendered(3);
    ASSERT_TRUE(rendered.fromText(ImageGray::readDescription(out("corners.png"))));
    EXPECT_EQ(rendered.nb, 3);
    // The maps count from 1, so with nb at 3 this is the last one.
    EXPECT_FLOAT_EQ(rendered.functions[3].yc, 0.25f);
    EXPECT_NE(rendered.toText(0, false).find("<systemType>linear</systemType>"), std::string::npos);

    // An empty reason marks an input that must render. That row finds the entry "corners" by a
    // name in capitals.
    struct Case {
        std::string input;
        std::string reason;
    } cases[] = {
        {library + ":CORNERS", ""},
        {library + ":cube", "entry 'cube' of '" + library + "' cannot be rendered: a "
                                                           "three-dimensional entry"},
        {library + ":short", "cannot be rendered: 5 numbers"},
        {library + ":none", "has no entry 'none'"},
        {data + "/dragon.ifs:dragon", "is not a Fractint IFS file: no entry"},
    };
    for (const Case& k : cases) {
        Result c = render({}, k.input, out("x.png"));
        if (k.reason.empty()) {
            EXPECT_EQ(c.status, 0) << k.input << ": " << c.err;
            continue;
        }
        EXPECT_EQ(c.status, 1) << k.input;
        EXPECT_NE(c.err.find(k.reason), std::string::npos) << k.input << ": " << c.err;
        // The first newline is also the last character, so the message is exactly one line.
        EXPECT_EQ(c.err.find('\n'), c.err.size() - 1) << "one line";
    }
}

// The corners entry has three maps. Three copies at half size have the dimension log 3 / log 2 =
// 1.585, which is the value both estimates are held to.
TEST_F(RenderCliTest, DimensionPrintsTheSimilarityAndBoxEstimates) {
    const std::string corners = data + "/library-fractint.ifs:corners";
    Result r = run({"-q", "--seed", "1", "-n", "2M", "-s", "800x600", "--dimension", corners,
                    out("corners.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the leading digits are compared, so more decimals may follow.
    ASSERT_EQ(r.out.rfind("similarity dimension 1.58", 0), 0u) << r.out;
    std::size_t at = r.out.find("box-counting dimension ");
    ASSERT_NE(at, std::string::npos) << r.out;
    // 23 is the length of "box-counting dimension "; stod reads the number after it and ignores
    // the rest. The box count is measured on the image, hence the wide tolerance.
    EXPECT_NEAR(std::stod(r.out.substr(at + 23)), 1.585, 0.05) << r.out;

    // An image of 16 by 16 pixels is too small for a box estimate. The run still succeeds and
    // prints "none" in place of a number.
    Result tiny = run({"-q", "-n", "1000", "-s", "16x16", "--dimension", corners, out("t.png")});
    EXPECT_EQ(tiny.status, 0);
    EXPECT_NE(tiny.out.find("box-counting dimension none"), std::string::npos) << tiny.out;
    Result plain = render({}, corners, out("plain.png"));
    EXPECT_TRUE(plain.out.empty()) << "printed without --dimension: " << plain.out;
}
