#include "Interruption.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

// The first signal only raises the flag, except while the work cannot look at it (the
// framing): then it ends the process at once and takes the temporary file with it.
TEST(Interruption, FirstSignalEndsAtOnceOnlyWhileImmediate) {
    const struct {
        bool immediate;
        int status;
        bool temporaryKept;
    } cases[] = {{false, 7, true}, {true, 128 + SIGINT, false}};
    for (const auto& c : cases) {
        const std::string temporary =
            ::testing::TempDir() + "torva-interruption-" + std::to_string(getpid());
        std::ofstream(temporary) << "partial";
        pid_t child = fork();
        if (child == 0) {
            Interruption::install();
            Interruption::setTemporaryFile(temporary);
            Interruption::setImmediate(c.immediate);
            raise(SIGINT);
            _exit(Interruption::requested() ? 7 : 8);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status)) << c.immediate;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.immediate;
        EXPECT_EQ(std::ifstream(temporary).good(), c.temporaryKept) << c.immediate;
        std::remove(temporary.c_str());
    }
}
