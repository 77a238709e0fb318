#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Image;
class MpiSession;
class RenderCommand;

// torva-render-mpi: the command line of torva-render run by every process of an MPI job. A
// still picture is shared out by worker: each process runs its -j workers as a slice of the
// job's workers (worker seeds and point shares by global index), and the hit counts and colour
// sums are added up on rank 0, which converts and writes the file. The frames of an animation
// are dealt to the processes in turn and gathered on rank 0, which writes them in order. The
// files are checked by every process before any calculation; a process that fails ends the
// whole run, rank 0 saying why, and no file is written. Progress shows on rank 0 only.
class MpiRender {
public:
    MpiRender(const MpiSession& session, RenderCommand& command);
    int run(int argc, char* argv[]);

private:
    bool start(int argc, char* argv[], int& status);
    bool shareWorkers(bool ready, std::string& error);
    int still();
    int animation();
    std::unique_ptr<Image> receiveFrame(int frame) const;
    // Ends the run of every process after a signal or a failure only this one knows of.
    [[noreturn]] void giveUp(const std::string& error) const;

    const MpiSession& session;
    RenderCommand& command;
};
