/*
 * Shares its state with a signal handler through atomics and a fixed array, since a handler may
 * use only async-signal-safe calls such as unlink and _exit.
 */
#include "Interruption.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <limits.h>

namespace {

std::atomic<int> caught{0};
std::atomic<bool> haveTemporary{false};
std::atomic<bool> immediate{false};
char temporaryPath[PATH_MAX + 1];

void onSignal(int number) {
    int expected = 0;
    // The exchange succeeds only for the first signal, whose number stays in caught. Later ones
    // fall through and end the process, SIGINT with status 128 + 2 = 130.
    if (caught.compare_exchange_strong(expected, number) && !immediate.load())
        return;
    if (haveTemporary.load())
        unlink(temporaryPath);
    _exit(128 + number);
}

} // namespace

void Interruption::install() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Interruption::setImmediate(bool value) {
    immediate.store(value);
}

bool Interruption::requested() {
    return caught.load() != 0;
}

int Interruption::signalNumber() {
    return caught.load();
}

void Interruption::setTemporaryFile(const std::string& path) {
    // Lowered while the path changes, so that a signal arriving midway cannot unlink a half-copied
    // name. A path that is too long stays unregistered.
    haveTemporary.store(false);
    if (path.size() > PATH_MAX)
        return;
    std::memcpy(temporaryPath, path.c_str(), path.size() + 1);
    haveTemporary.store(true);
}

void Interruption::clearTemporaryFile() {
    haveTemporary.store(false);
}
