/*
 * Runs the command-line renderer as a separate process to make zooms, rotations and transitions,
 * and inspects what it leaves in the output folder. MNG files are checked twice: ImageMagick's
 * identify lists the frames, and readMng walks the chunks to get the header, the description and
 * the inflated pixels of each frame. Comparing those pixels shows which frames must be equal. The
 * remaining tests cover numbered PNG frames, refused arguments, interruption by a signal and
 * incomplete parameter files; they rely on the fixture's folder holding nothing but the program's
 * output.
 */
#include "IS.h"
#include "ImageGray.h"
#include "MngChunks.h"
#include "RenderCliFixture.h"
#include "Skeleton.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

namespace {

const std::string mngSignature("\x8aMNG\r\n\x1a\n", 8);

std::vector<unsigned char> bytesOf(const std::string& path) {
    const std::string text = readAll(path);
    return {text.begin(), text.end()};
}

// What ImageMagick sees: one "WIDTHxHEIGHT" per frame.
std::vector<std::string> identifiedFrames(const std::string& path) {
    std::vector<std::string> sizes;
    // The doubled backslash passes a literal \\n to identify, which prints the line break itself
    // after each frame. Its messages are dropped; if it cannot run, the list stays empty and the
    // comparison with the expected frames fails.
    const std::string command = "identify -format '%wx%h\\n' '" + path + "' 2>/dev/null";
    // The pointer calls pclose on every way out, and calls nothing when popen returned null.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[64];
    while (pipe && std::fgets(line, sizeof line, pipe.get()))
        sizes.emplace_back(line, std::strcspn(line, "\n"));
    return sizes;
}

struct Mng {
    ChunkWalk walk;
    unsigned width = 0, height = 0, ticks = 0, frames = 0;
    std::string description;
    // The inflated image data of every frame, in playing order.
    std::vector<std::vector<unsigned char>> pixels;
};

// Collects one entry in pixels per IDAT chunk, so the frame counts checked below rely on each
// frame keeping its image data in a single chunk.
Mng readMng(const std::string& path) {
    Mng mng;
    mng.walk = walkChunks(bytesOf(path), mngSignature);
    for (const Chunk& chunk : mng.walk.chunks) {
        if (chunk.type == "MHDR" && chunk.data.size() >= 16) {
            mng.width = bigEndian32(&chunk.data[0]);
            mng.height = bigEndian32(&chunk.data[4]);
            mng.ticks = bigEndian32(&chunk.data[8]);
            mng.frames = bigEndian32(&chunk.data[16]);
        } else if (chunk.type == "zTXt") {
            // The compressed text follows the keyword, its terminating zero and a zero byte for
            // the compression method: 11 + 2 = 13 bytes to skip. The offset is fixed, so the chunk
            // has to carry exactly this keyword.
            const std::string key = std::string("Description") + '\0' + '\0';
            std::vector<unsigned char> text =
                inflated(chunk.data.data() + key.size(), chunk.data.size() - key.size());
            mng.description.assign(text.begin(), text.end());
        } else if (chunk.type == "IDAT") {
            mng.pixels.push_back(inflated(chunk.data.data(), chunk.data.size()));
        }
    }
    return mng;
}

} // namespace

// The frame counts follow from the arguments: a zoom of 5 has 5 frames, a rotation of 3 has 3 for
// each of the dragon's 2 maps, and a transition of 3 has 2 * (3 + 1) = 8, since it plays there and
// back with both ends included.
TEST_F(RenderCliTest, AnimationsWriteLoopingMngsThatDescribeTheirSkeletons) {
    const std::string dragon = data + "/dragon.ifs";
    struct Case {
        std::vector<std::string> args;
        unsigned frames;
        const char* element;
    } cases[] = {
        {{"--zoom", "5", "--select", "2"}, 5, "zoom"},
        {{"--rotation", "3"}, 6, "rotation"},
        {{"--transition", data + "/triangle.ifs", "3"}, 8, "transition"},
    };
    for (const Case& c : cases) {
        // The count 8 picks out the transition, whose two systems must have the same number of
        // functions; starting from the dragon would be refused.
        const std::string input = c.frames == 8 ? data + "/triangle.ifs" : dragon;
        Result r = render(c.args, input, out("a.mng"));
        ASSERT_EQ(r.status, 0) << c.element << ": " << r.err;
        EXPECT_EQ(identifiedFrames(out("a.mng")),
                  std::vector<std::string>(c.frames, "64x48"))
            << c.element;
        Mng mng = readMng(out("a.mng"));
        EXPECT_TRUE(mng.walk.signatureMatches && mng.walk.complete) << c.element;
        EXPECT_EQ(mng.width, 64u);
        EXPECT_EQ(mng.height, 48u);
        EXPECT_EQ(mng.ticks, 25u) << "1000 / intervalFrame of 40 ms";
        EXPECT_EQ(mng.frames, c.frames) << c.element;
        EXPECT_EQ(mng.walk.all("IHDR").size(), c.frames) << c.element;
        EXPECT_EQ(IS::element(mng.description, c.element).empty(), false)
            << c.element << ": " << mng.description;
        // Each case writes to the same name, so the folder holds one file after every round.
        EXPECT_EQ(filesInOut(), 1) << "no temporary file is left beside the output";
    }
    // The lambda renders before it reads, which lets the result be const.
    const Mng zoom = [&] {
        render({"--zoom", "5", "--select", "2"}, dragon, out("z.mng"));
        return readMng(out("z.mng"));
    }();
    Skeleton described(2);
    // The element must parse as a skeleton by itself, not merely be present.
    EXPECT_TRUE(described.fromText(IS::element(zoom.description, "zoom")));
    EXPECT_EQ(IS::element(zoom.description, "selectedFunction"), "2")
        << "the zoom names the map it flies into";
}

TEST_F(RenderCliTest, TransitionMngPlaysForwardAndBack) {
    Result r = render({"--transition", data + "/triangle.ifs", "3"}, data + "/triangle.ifs",
                      out("t.mng"));
    ASSERT_EQ(r.status, 0) << r.err;
    const Mng mng = readMng(out("t.mng"));
    ASSERT_EQ(mng.pixels.size(), 8u);
    // Frame i equals frame 7 - i, so frames 0 to 3 run forward and 4 to 7 run back; the turning
    // point appears twice, as frames 3 and 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mng.pixels[i], mng.pixels[7 - i]) << "frame " << i;
}

TEST_F(RenderCliTest, FramePatternWritesOnePngPerFrame) {
    Result r = render({"--transition", data + "/triangle.ifs", "2", "-c", "autumn"},
                      data + "/triangle.ifs", out("t-%03d.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    // A transition of 2 gives 2 * (2 + 1) = 6 files. This is an ASSERT so that the loop does not
    // go on to read files that are absent.
    ASSERT_EQ(filesInOut(), 6);
    for (int i = 0; i < 6; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "t-%03d.png", i);
        const std::string bytes = readAll(out(name));
        const Header h = pngHeader(bytes);
        EXPECT_EQ(h.width, 64) << name;
        EXPECT_EQ(h.colorType, 2) << name << ": the colour map applies";
        char mirror[16];
        // Numbers start at 0, so the mirror of frame 0 is frame 5. The whole files are compared,
        // which includes the text chunks as well as the pixels.
        std::snprintf(mirror, sizeof mirror, "t-%03d.png", 5 - i);
        EXPECT_EQ(bytes, readAll(out(mirror))) << name << " and " << mirror;
    }
    Skeleton reopened(3);
    EXPECT_TRUE(reopened.fromText(ImageGray::readDescription(out("t-000.png"))))
        << "a frame opens as its skeleton";
}

// Every frame starts the chaos game from the same state: what the animation does not move does
// not change, and the first frame does not depend on how many follow it.
TEST_F(RenderCliTest, FramesOfEqualSkeletonAndViewAreEqual) {
    const std::string dragon = data + "/dragon.ifs";
    // A transition from a system to itself moves nothing, so all 8 frames must match. Three
    // workers are used so that the result has to be repeatable with several of them.
    ASSERT_EQ(render({"-j", "3", "--transition", dragon, "3"}, dragon, out("still.mng")).status,
              0);
    const Mng still = readMng(out("still.mng"));
    ASSERT_EQ(still.pixels.size(), 8u);
    for (std::size_t i = 1; i < still.pixels.size(); ++i)
        EXPECT_EQ(still.pixels[i], still.pixels[0]) << "frame " << i << " of a still transition";

    ASSERT_EQ(render({"-j", "3", "--zoom", "4"}, dragon, out("z4.mng")).status, 0);
    ASSERT_EQ(render({"-j", "3", "--zoom", "7"}, dragon, out("z7.mng")).status, 0);
    const Mng four = readMng(out("z4.mng")), seven = readMng(out("z7.mng"));
    ASSERT_FALSE(four.pixels.empty());
    ASSERT_FALSE(seven.pixels.empty());
    EXPECT_EQ(four.pixels[0], seven.pixels[0]) << "the unmagnified first frame";
    // The counterpart to the check above: without it, a zoom that never moved would pass as well.
    EXPECT_NE(four.pixels[0], four.pixels[1]) << "the zoom moves";
}

// Values out of range and options that exclude each other end with status 2, requests refused for
// other reasons with status 1. Each refusal must explain itself in exactly one line and leave the
// folder empty, temporary files included.
TEST_F(RenderCliTest, BadAnimationsFailWithOneLineAndWriteNothing) {
    const std::string dragon = data + "/dragon.ifs";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string output;
        int status;
        std::string reason;
    } cases[] = {
        {{"--zoom", "3", "--select", "0"}, dragon, "a.mng", 1, "(choose a map with --select K)"},
        {{"--zoom", "3"}, data + "/sinusoidal.ifs", "a.mng", 1, "requires a \"linear\" system"},
        {{"--transition", data + "/triangle.ifs", "3"}, dragon, "a.mng", 1,
         "Memory 1 and 2 must have the same number of functions!"},
        {{"--transition", data + "/julia.ifs", "3"}, dragon, "a.mng", 1, "different types"},
        {{"--transition", folder.string() + "/gone.ifs", "3"}, dragon, "a.mng", 1,
         "cannot open input"},
        {{"--rotation", "3", "--select", "3"}, dragon, "a.mng", 1, "has only 2 maps"},
        {{"--zoom", "0"}, dragon, "a.mng", 2, "must be 1 to 1000"},
        {{"--rotation", "1001"}, dragon, "a.mng", 2, "must be 1 to 1000"},
        {{"--zoom", "2", "--rotation", "2"}, dragon, "a.mng", 2, "only one of"},
        {{"--zoom", "3"}, dragon, "a.png", 1, "an .mng file or to PNG frames"},
        {{}, dragon, "a.mng", 1, "give --zoom, --rotation or --transition"},
        {{}, dragon, "a-%d.png", 1, "give --zoom, --rotation or --transition"},
        {{"--select", "1"}, dragon, "a.png", 1, "--select chooses the map of an animation"},
        {{"--zoom", "3"}, dragon, "a-%s.png", 1, "may hold only %d"},
        {{"--zoom", "3"}, dragon, "a-%d-%d.png", 1, "more than one frame number"},
        {{"--zoom", "3"}, dragon, "a-%%.png", 1, "holds no frame number"},
        {{"--zoom", "3"}, dragon, "a-%d.pgm", 1, "must end in .png"},
        {{"--zoom", "3", "--bitmap"}, dragon, "a.mng", 1, "still pictures only"},
        {{"--zoom", "3"}, dragon, "missing/a-%d.png", 1, "cannot write to folder"},
        {{"--zoom", "3"}, dragon, "missing/a.mng", 1, "cannot write to folder"},
    };
    for (const Case& c : cases) {
        Result r = render(c.args, c.input, out(c.output));
        EXPECT_EQ(r.status, c.status) << c.reason << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.reason << ": " << r.err;
        EXPECT_EQ(filesInOut(), 0) << c.reason;
    }
}

TEST_F(RenderCliTest, InterruptedAnimationLeavesNoPartialFile) {
    struct Case {
        const char* output;
        int keptAtMost;
    } cases[] = {{"old.mng", 1}, {"f-%d.png", 2}};
    for (const Case& c : cases) {
        // Start each case from a folder that holds only the old file, since the final count
        // depends on it.
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        std::ofstream(out("old.mng")) << "old";
        // 1e12 points cannot be finished within the pause below, so the signal arrives while the
        // first frame is still being computed.
        pid_t pid = spawn({"-q", "-n", "1e12", "-s", "64x48", "-j", "2", "--rotation", "2",
                           data + "/dragon.ifs", out(c.output)});
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(pid, SIGTERM);
        Result r = finish(pid);
        // The shell convention for death by signal: 128 + 15 = 143 for SIGTERM.
        EXPECT_EQ(r.status, 128 + SIGTERM) << c.output << ": " << r.err;
        EXPECT_EQ(readAll(out("old.mng")), "old") << c.output;
        for (const auto& entry : fs::directory_iterator(folder / "out"))
            EXPECT_EQ(entry.path().filename().string().rfind(".torva-render-", 0),
                      std::string::npos)
                << c.output << ": temporary file left";
        // The one remaining file is old.mng, with its old content, in both cases.
        EXPECT_EQ(filesInOut(), 1) << c.output << ": no frame is complete";
    }
}

TEST_F(RenderCliTest, ParameterFileNotesTheAnimationKeysItLacks) {
    // No size is passed here, so the width checked at the end comes from the settings. An interval
    // absent from the parameter file is first read as 0 and then replaced by the default of 40 ms,
    // which gives 1000 / 40 = 25 ticks; the messages must report both steps.
    Result r = run({"--seed", "1", "-n", "2000", "--rotation", "2", "-p", data + "/small.xml",
                    data + "/dragon.ifs", out("r.mng")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("read as 0, false or none: intervalFrame, animationFraming,"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("replaced by defaults: pointsForFraming, intervalFrame\n"),
              std::string::npos)
        << r.err;
    const Mng mng = readMng(out("r.mng"));
    EXPECT_EQ(mng.ticks, 25u) << "the corrected interval, not 1000 ticks a second";
    EXPECT_EQ(mng.width, 160u) << "the default animation size, not the image size";
}
