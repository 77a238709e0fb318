/*
 * Runs the command-line renderer as a child process and collects its exit status, output and error
 * text. Each test gets a scratch folder whose "out" subfolder holds just what the program writes
 * there, so counting its entries also reveals temporary files. A test either calls run or render
 * and gets the result at once, or calls spawn, acts on the living process and then calls finish.
 */
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef TORVA_RENDER_DATA
#error "TORVA_RENDER_DATA names the folder of the fixtures"
#endif

namespace fs = std::filesystem;


inline const std::string data = TORVA_RENDER_DATA;

// A file that cannot be opened reads as an empty string, so a missing output shows up as a failed
// comparison.
inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Result {
    int status = -1; // exit status, or 128 + signal
    std::string out, err;
};

// Runs the built torva-render from a scratch folder of its own, one per test.
class RenderCliTest : public ::testing::Test {
protected:
    fs::path folder;
    // The program and the words before its arguments.
    std::vector<std::string> command{TORVA_RENDER};

    void SetUp() override {
        // The process id and the test name keep tests that run at the same time apart.
        folder = fs::temp_directory_path() /
                 ("torva-render-cli-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "out");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string out(const std::string& name) const { return (folder / "out" / name).string(); }
    int filesInOut() const {
        return static_cast<int>(std::distance(fs::directory_iterator(folder / "out"), {}));
    }

    // Starts the program without waiting. Its two streams go to files in the scratch folder,
    // outside "out", so they do not disturb filesInOut. Every pid must be handed to finish before
    // the next spawn, which truncates the same files.
    pid_t spawn(const std::vector<std::string>& args) const {
        std::vector<std::string> words = command;
        words.insert(words.end(), args.begin(), args.end());
        pid_t pid = fork();
        if (pid == 0) {
            int o = open((folder / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open((folder / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, 1);
            dup2(e, 2);
            std::vector<char*> argv;
            for (std::string& w : words)
                argv.push_back(w.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            // Reached only if execvp fails. _exit keeps the child from running the test program's
            // exit handlers and flushing its copied buffers.
            _exit(127);
        }
        return pid;
    }

    Result finish(pid_t pid) const {
        int raw = 0;
        waitpid(pid, &raw, 0);
        Result r;
        // Death by a signal becomes 128 plus its number, as in a shell: SIGINT, 2, gives 130.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = readAll(folder / "stdout");
        r.err = readAll(folder / "stderr");
        return r;
    }

    Result run(const std::vector<std::string>& args) const { return finish(spawn(args)); }

    Result render(std::vector<std::string> args, const std::string& input,
                  const std::string& output) const {
        // The defaults go in front, so an option given by the test comes later and wins, as a
        // second -s does.
        args.insert(args.begin(), {"-q", "--seed", "1", "-n", "20000", "-s", "64x48"});
        args.push_back(input);
        args.push_back(output);
        return run(args);
    }
};

struct Header {
    int width, height, colorType;
};

// Reads IHDR straight from the bytes, independently of the program's PNG code.
inline Header pngHeader(const std::string& bytes) {
    auto be = [&](std::size_t at) {
        // The casts stop bytes of 0x80 and above from being sign-extended into the higher bits.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    // 33 bytes are the 8 of the signature plus the 25 of the IHDR chunk. Anything else yields
    // colour type -1, which no PNG has.
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0, -1};
    return {static_cast<int>(be(16)), static_cast<int>(be(20)),
            static_cast<unsigned char>(bytes[25])};
}
