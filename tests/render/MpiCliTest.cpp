/*
 * Compares pictures rendered by several MPI processes with those of the one-process program, and
 * checks that a failure in any one rank ends the whole run without output. The helpers work by
 * replacing the fixture's command before they call run or render, so every call chooses its
 * program anew. A still is shared out among all ranks and their sums are added, whereas an
 * animation gives whole frames to the ranks; the two comparisons therefore use different worker
 * counts.
 */
#include "MngChunks.h"
#include "PngDecoder.h"
#include "RenderCliFixture.h"

#include <cstdlib>

// torva-render-mpi run by mpirun with three processes on this machine, compared with
// torva-render.
class MpiCliTest : public RenderCliTest {
protected:
    // Oversubscribing lets mpirun start more processes than the machine has slots, and the root
    // option lets it run where the tests are run as root.
    static std::vector<std::string> mpirun(int ranks) {
        return {"mpirun", "--allow-run-as-root", "--oversubscribe", "-n", std::to_string(ranks)};
    }

    // One process per entry of ranks, each given its own arguments (mpirun's A : B form).
    Result runRanks(const std::vector<std::vector<std::string>>& ranks) {
        command = {"mpirun", "--allow-run-as-root", "--oversubscribe"};
        std::vector<std::string> args;
        for (std::size_t r = 0; r < ranks.size(); ++r) {
            // The colon separates the parts, so it goes before every rank except the first: two
            // ranks give \"-n 1 A : -n 1 B\".
            if (r > 0)
                args.push_back(":");
            args.insert(args.end(), {"-n", "1"});
            args.insert(args.end(), ranks[r].begin(), ranks[r].end());
        }
        return run(args);
    }

    Result renderMpi(std::vector<std::string> args, const std::string& input,
                     const std::string& output) {
        // The command stays set after the call; a later render must set its own, as renderOne
        // does.
        command = mpirun(3);
        command.push_back(TORVA_RENDER_MPI);
        return render(std::move(args), input, output);
    }

    Result renderOne(std::vector<std::string> args, const std::string& input,
                     const std::string& output) {
        command = {TORVA_RENDER};
        return render(std::move(args), input, output);
    }
};

TEST_F(MpiCliTest, StillEqualsOneProcessWithEveryWorker) {
    const std::string dragon = data + "/dragon.ifs";
    for (const char* map : {"", "autumn"}) {
        std::vector<std::string> colour;
        if (*map)
            colour = {"-c", map};
        std::vector<std::string> shared = colour, single = colour;
        // Three processes with 2 workers each match one process with 6, given the same seed and
        // number of points.
        shared.insert(shared.end(), {"-j", "2", "--seed", "5", "-n", "300000"});
        single.insert(single.end(), {"-j", "6", "--seed", "5", "-n", "300000"});
        Result r = renderMpi(shared, dragon, out("mpi.png"));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(renderOne(single, dragon, out("one.png")).status, 0);
        const DecodedPng mpi = decodePng(out("mpi.png")), one = decodePng(out("one.png"));
        ASSERT_TRUE(mpi.ok && one.ok) << map;
        ASSERT_EQ(mpi.pixels.size(), one.pixels.size()) << map;
        if (!*map) {
            EXPECT_EQ(mpi.pixels, one.pixels) << "the same hit counts give the same grey";
            continue;
        }
        // Colour sums are floating point and depend on the order of addition, so a byte may differ
        // by one rounding step. Hit counts are integers and must match exactly.
        for (std::size_t i = 0; i < one.pixels.size(); ++i)
            ASSERT_LE(std::abs(mpi.pixels[i] - one.pixels[i]), 1) << "colour byte " << i;
    }
}

// Frames are dealt whole: each is rendered as one process with the same -j renders it.
TEST_F(MpiCliTest, AnimationEqualsOneProcess) {
    const std::string dragon = data + "/dragon.ifs";
    struct Case {
        std::vector<std::string> args;
        const char* output;
        int files;
    } cases[] = {
        {{"--zoom", "6"}, "z.mng", 1},
        {{"--transition", dragon, "2", "-c", "rich"}, "t-%d.png", 6},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        std::vector<std::string> args = c.args;
        // Both programs get the same -j here, unlike the still, because one rank renders a frame
        // alone.
        args.insert(args.end(), {"-j", "2"});
        fs::create_directories(folder / "out" / "mpi");
        fs::create_directories(folder / "out" / "one");
        Result r = renderMpi(args, dragon, out("mpi/" + std::string(c.output)));
        ASSERT_EQ(r.status, 0) << c.output << ": " << r.err;
        ASSERT_EQ(renderOne(args, dragon, out("one/" + std::string(c.output))).status, 0);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "out" / "one"))
            names.push_back(entry.path().filename().string());
        // Guards the loop below, which would compare nothing if the folder were empty; the
        // transition of 2 gives 6 files.
        EXPECT_EQ(static_cast<int>(names.size()), c.files) << c.output;
        for (const std::string& name : names)
            EXPECT_EQ(readAll(out("mpi/" + name)), readAll(out("one/" + name))) << name;
    }
}

TEST_F(MpiCliTest, AFailingRankEndsTheRunWithoutOutput) {
    const std::string dragon = data + "/dragon.ifs", program = TORVA_RENDER_MPI;
    // Builds the command line of one rank. The words in before precede the program, which lets
    // timeout wrap it. The name slow.png selects 1e12 points, so that those ranks are still
    // working when rank 1 is killed after one second; other names get a short run.
    auto rank = [&](std::vector<std::string> before, const std::string& input,
                    const std::string& output, std::vector<std::string> options = {}) {
        std::vector<std::string> words = before;
        words.push_back(program);
        words.insert(words.end(), options.begin(), options.end());
        words.insert(words.end(), {"-q", "-j", "1", "-s", "64x48", "-n"});
        words.push_back(output == "slow.png" ? "1e12" : "20000");
        words.insert(words.end(), {input, out(output)});
        return words;
    };
    struct Case {
        const char* label;
        std::vector<std::vector<std::string>> ranks;
        const char* reason;
    } cases[] = {
        {"input missing on rank 2",
         {rank({}, dragon, "a.png"), rank({}, dragon, "a.png"),
          rank({}, folder.string() + "/gone.ifs", "a.png")},
         "torva-render-mpi: rank 2: cannot open input"},
        {"pseudo-density still",
         {rank({}, dragon, "a.png", {"--pseudo"}), rank({}, dragon, "a.png", {"--pseudo"})},
         "rank 0: pseudo-density pictures cannot be added up"},
        {"rank 1 killed", {rank({}, dragon, "slow.png"),
          rank({"timeout", "-s", "KILL", "1"}, dragon, "slow.png"), rank({}, dragon, "slow.png")},
         "signal 9"},
    };
    for (const Case& c : cases) {
        Result r = runRanks(c.ranks);
        // Only a nonzero status is required, since it is mpirun that reports it; the reason is
        // looked for in the error text.
        EXPECT_NE(r.status, 0) << c.label;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.label << ": " << r.err;
        EXPECT_EQ(filesInOut(), 0) << c.label;
    }
}
