/*
 * Spreads one render over the processes of an MPI job. run calls start, where the ranks prepare
 * and vote through MpiSession::agree, and then goes on to still or animation. still renders a
 * share on each rank and sums the results with MPI_Reduce, while animation moves whole frames to
 * rank 0 as separate messages. Collective calls must be reached by all ranks in the same order, so
 * a failure is voted on before the next one or, inside the animation loop, ends all ranks through
 * giveUp.
 */
#include "MpiRender.h"

#include "AnimationPlan.h"
#include "AnimationRun.h"
#include "AnimationWriter.h"
#include "HitSums.h"
#include "Image.h"
#include "ImageDensity.h"
#include "Interruption.h"
#include "MpiSession.h"
#include "ProgressBar.h"
#include "RenderCommand.h"
#include "Renderer.h"

#include <mpi.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

// The bytes of a converted frame: the grey levels, then the colours.
std::size_t frameBytes(int width, int height, bool color) {
    // The cast comes first so that the product is formed in size_t, not int. A 10 x 10 frame takes
    // 100 bytes in grey and 400 in colour: one grey byte and three colour bytes a pixel.
    return static_cast<std::size_t>(width) * height * (color ? 4 : 1);
}

// Runs f with standard output and error sent to /dev/null: the ranks other than 0 parse the
// same command line as rank 0, which alone speaks for the run.
template <class F> auto silenced(bool silent, F f) {
    if (!silent)
        return f();
    // Text still buffered from before must go out now, or it would end up in /dev/null.
    std::fflush(stdout);
    std::fflush(stderr);
    const int out = dup(1), err = dup(2), null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    auto result = f();
    // Flushed before the descriptors are restored; otherwise what f left in the buffers would
    // appear on the real output.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(out, 1);
    dup2(err, 2);
    close(out);
    close(err);
    close(null);
    return result;
}

// The steady clock keeps the elapsed time right when the system time is changed.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

MpiRender::MpiRender(const MpiSession& session, RenderCommand& command)
    : session(session), command(command) {}

// An interruption's exit status takes precedence over 1. An empty error ends the run without a
// message.
void MpiRender::giveUp(const std::string& error) const {
    const int status = Interruption::requested() ? Interruption::exitStatus() : 1;
    if (!error.empty())
        command.fail("rank " + std::to_string(session.rank()) + ": " + error);
    session.abort(status);
}

// Every process reads the files itself (they may differ from host to host); the run goes on
// only when all of them could, and then uses rank 0's seed.
bool MpiRender::start(int argc, char* argv[], int& status) {
    // No vote is held on this result, so the code counts on the same arguments parsing alike on
    // each rank.
    bool parsed = silenced(!session.root(), [&] { return command.parse(argc, argv, status); });
    if (!parsed)
        return false;
    RenderJob& job = command.renderJob();
    if (!session.root())
        command.commandOptions().quiet = true;
    std::string error;
    bool ok = command.prepare(error);
    // Animations are exempt because each of their frames is rendered whole by a single rank.
    if (ok && !job.trueDensity && !command.isAnimation()) {
        error = "pseudo-density pictures cannot be added up across processes: drop --pseudo "
                "(or trueDensity false in the parameter file)";
        ok = false;
    }
    // Only rank 0 writes the output, so only rank 0 tests it.
    if (ok && session.root())
        ok = command.outputWritable(error);
    // Collective: every process takes part, one that failed with no workers.
    if (!command.isAnimation() && !shareWorkers(ok, error))
        ok = false;
    std::string reason;
    // From here on the ranks go on together or return together; the broadcast below would
    // otherwise wait for a rank that had left.
    if (!session.agree(ok, error, reason)) {
        if (session.root())
            command.fail(reason);
        status = RenderCommand::failure;
        return false;
    }
    // The seed travels in a local of exactly the type that MPI_UINT64_T names, then goes back into
    // both copies the job holds.
    std::uint64_t seed = job.seed;
    MPI_Bcast(&seed, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD);
    job.seed = seed;
    job.settings.seed = seed;
    return true;
}

// The workers of all processes, numbered in rank order: the same job as one process with
// that many workers.
bool MpiRender::shareWorkers(bool ready, std::string& error) {
    RenderJob& job = command.renderJob();
    // A rank that is not ready counts as 0 workers but still makes both calls. With 4, 2 and 3
    // workers on three ranks, before becomes 4 on rank 1 and 6 on rank 2, and all is 9 everywhere.
    int mine = ready ? job.workers : 0, before = 0, all = 0;
    MPI_Exscan(&mine, &before, 1, MPI_INT, MPI_SUM, MPI_COMM_WORLD);
    MPI_Allreduce(&mine, &all, 1, MPI_INT, MPI_SUM, MPI_COMM_WORLD);
    // MPI_Exscan leaves the result on rank 0 undefined, hence the explicit 0.
    job.firstWorker = session.root() ? 0 : before;
    job.allWorkers = all;
    if (ready && job.points < all) {
        error = "fewer points than workers in all processes";
        return false;
    }
    return true;
}

int MpiRender::run(int argc, char* argv[]) {
    int status = RenderCommand::success;
    if (!start(argc, argv, status))
        return status;
    Interruption::install();
    return command.isAnimation() ? animation() : still();
}

int MpiRender::still() {
    RenderJob& job = command.renderJob();
    ProgressBar bar(job.points, session.root() && !command.commandOptions().quiet && isatty(2));
    const auto started = std::chrono::steady_clock::now();
    // Rank 0 sees its own workers only; the others go at the same pace.
    const double scale = static_cast<double>(job.allWorkers) / job.workers;
    Renderer renderer(job);
    renderer.start();
    // Wakes every 200 ms at the latest to look for a signal and redraw the bar. After stop the
    // loop still runs until waitFor reports the end, so merged is not called early.
    while (!renderer.waitFor(std::chrono::milliseconds(200))) {
        if (Interruption::requested())
            renderer.stop();
        bar.show(static_cast<std::int64_t>(renderer.plotted() * scale), secondsSince(started));
    }
    std::unique_ptr<ImageDensity> hits = renderer.merged();
    std::string reason;
    // An interrupted rank votes no even if it has an image, which keeps partial counts out of the
    // sum. The vote comes before MPI_Reduce so that no rank enters it alone.
    const bool ok = hits && !Interruption::requested();
    if (!session.agree(ok, Interruption::requested() ? "interrupted" : "no image", reason)) {
        if (session.root())
            command.fail(reason);
        return Interruption::requested() ? Interruption::exitStatus() : RenderCommand::failure;
    }
    bar.finish(job.points, secondsSince(started));
    HitSums sums = HitSums::of(*hits);
    const int pixels = static_cast<int>(sums.counts.size());
    const int colors = static_cast<int>(sums.colors.size());
    std::uint64_t* counts = sums.counts.data();
    // With MPI_IN_PLACE rank 0's own counts are both its contribution and the place of the total;
    // the other ranks only send, and their counts stay as they were.
    MPI_Reduce(session.root() ? MPI_IN_PLACE : counts, counts, pixels, MPI_UINT64_T, MPI_SUM, 0,
               MPI_COMM_WORLD);
    if (colors > 0) {
        double* c = sums.colors.data();
        MPI_Reduce(session.root() ? MPI_IN_PLACE : c, c, colors, MPI_DOUBLE, MPI_SUM, 0,
                   MPI_COMM_WORLD);
    }
    if (!session.root())
        return RenderCommand::success;
    // The totals of all ranks replace rank 0's own sums before draw makes the picture from them.
    sums.into(*hits);
    hits->draw();
    std::string error;
    if (!command.writeStill(*hits, error))
        return Interruption::requested() ? Interruption::exitStatus() : command.fail(error);
    return RenderCommand::success;
}

// The sender is worked out from the frame number, which also serves as the message tag, so a frame
// cannot be taken for another. The size and the order of grey and colour must match what animation
// packs.
std::unique_ptr<Image> MpiRender::receiveFrame(int frame) const {
    const RenderJob& job = command.renderJob();
    auto image = std::make_unique<Image>(job.width, job.height, job.color);
    std::vector<unsigned char> bytes(frameBytes(job.width, job.height, job.color));
    MPI_Recv(bytes.data(), static_cast<int>(bytes.size()), MPI_UNSIGNED_CHAR,
             frame % session.size(), frame, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    std::memcpy(image->gray, bytes.data(), image->size);
    if (job.color)
        std::memcpy(image->rgb, bytes.data() + image->size, 3 * static_cast<std::size_t>(image->size));
    return image;
}

// Frame f is rendered by rank f mod size with its own -j workers, as one process would render
// it; the other ranks send theirs to rank 0 as soon as they are done and go on with the next.
int MpiRender::animation() {
    RenderJob& job = command.renderJob();
    const AnimationPlan plan(command.animationSettings(), job.skeleton, command.secondSkeleton());
    if (plan.framingFailed())
        command.note("the attractor escapes to infinity: the frames will be empty");
    AnimationRun run(job, plan, session.root() && !command.commandOptions().quiet && isatty(2));
    std::unique_ptr<AnimationWriter> writer = command.animationWriter();
    std::vector<unsigned char> sending;
    MPI_Request pending = MPI_REQUEST_NULL;
    std::string error;
    // With three ranks, rank 1 renders frames 1, 4, 7 and passes over the rest. Rank 0 visits
    // every frame, rendering 0, 3, 6 and receiving the others, so the writer gets them in
    // ascending order.
    for (int f = 0; f < plan.renderedFrames(); ++f) {
        const int owner = f % session.size();
        if (owner != session.rank() && !session.root())
            continue;
        std::unique_ptr<Image> image;
        if (owner == session.rank()) {
            image = run.frame(f);
            // The ranks are at different frames here and share no point at which to vote, so a
            // failure ends them all directly.
            if (!image || Interruption::requested())
                giveUp("");
        } else {
            image = receiveFrame(f);
            run.skip(1, plan.pointsOf(f));
        }
        if (session.root()) {
            if (!writer->add(plan, f, std::move(image), error))
                giveUp(error);
            continue;
        }
        // MPI may still be reading the buffer for the previous frame, so it is refilled only after
        // that send completes. The first wait returns at once on the null request. A rank thus has
        // at most one frame under way.
        MPI_Wait(&pending, MPI_STATUS_IGNORE);
        sending.assign(image->gray, image->gray + image->size);
        if (job.color)
            sending.insert(sending.end(), image->rgb, image->rgb + 3 * static_cast<std::size_t>(image->size));
        MPI_Isend(sending.data(), static_cast<int>(sending.size()), MPI_UNSIGNED_CHAR, 0, f,
                  MPI_COMM_WORLD, &pending);
    }
    // The last send must complete before its buffer goes out of scope.
    MPI_Wait(&pending, MPI_STATUS_IGNORE);
    if (!session.root())
        return RenderCommand::success;
    run.finish();
    if (!writer->finish(plan, error)) {
        // Has to precede giveUp, which does not return.
        writer->abandon();
        giveUp(Interruption::requested() ? "" : error);
    }
    return RenderCommand::success;
}
