/*
 * Stores rendered frames in one of two ways, chosen by whether a pattern was given. Callers go
 * through open, add for each rendered frame, then finish, or abandon when something failed. For a
 * sequence, add writes each PNG at once and finish copies the mirrored frames; for an MNG, add
 * keeps the images in memory and finish encodes them together. Output goes to a temporary path
 * that is registered with Interruption, so that a signal ending the process can remove it, and is
 * committed only when complete.
 */
#include "AnimationWriter.h"

#include "AnimationPlan.h"
#include "Image.h"
#include "Interruption.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

AnimationWriter::AnimationWriter(const std::string& path, const FramePattern* pattern,
                                 int ticksPerSecond, int threads)
    : path(path), sequence(pattern != nullptr), ticksPerSecond(ticksPerSecond), threads(threads) {
    if (pattern)
        this->pattern = *pattern;
}

// The MNG's temporary file is made only when the frames are complete: a run that ends on a
// signal it cannot handle leaves nothing behind either.
bool AnimationWriter::open(std::string& error) {
    // The probe is never committed; it only shows whether a temporary file can be created for the
    // first frame's name or for the MNG.
    AtomicFile probe(sequence ? pattern.name(0) : path);
    return probe.create(error);
}

// Each frame of a sequence carries the animation's description too: any of them opens the
// skeleton in the program.
bool AnimationWriter::add(const AnimationPlan& plan, int frame, std::unique_ptr<Image> image,
                          std::string& error) {
    if (!sequence) {
        // Frames are stored by number, so they may arrive in any order. A gap holds null until its
        // frame is added, and writeMng needs them all.
        if (static_cast<int>(frames.size()) <= frame)
            frames.resize(frame + 1);
        // A plain copy keeps the grey levels and rgb bytes without the density's cells.
        frames[frame] = std::make_unique<Image>(*image);
        return true;
    }
    return writePng(*image, pattern.name(frame), plan.skeletonOf(frame).toText(0, false), error);
}

bool AnimationWriter::writePng(const Image& image, const std::string& name,
                               const std::string& description, std::string& error) {
    AtomicFile output(name);
    if (!output.create(error))
        return false;
    // Registered before any bytes are written and cleared only after the commit, so a second
    // signal in between still finds the file to remove.
    Interruption::setTemporaryFile(output.temporaryPath());
    std::FILE* file = std::fopen(output.temporaryPath().c_str(), "wb");
    bool written = file && image.writePNG(file, description, threads);
    if (!written)
        error = "writing the PNG file '" + name + "' failed";
    // The order matters: a failed write is never committed, and an interruption seen here keeps
    // the frame from getting its final name. An interruption returns false without a message of
    // its own.
    bool committed = written && !Interruption::requested() && output.commit(error);
    Interruption::clearTemporaryFile();
    return committed;
}

bool AnimationWriter::copyFile(const std::string& from, const std::string& to,
                               std::string& error) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // A failed open sets the fail bit but not the end-of-file bit, which is the state tested here.
    if (!in.good() && !in.eof()) {
        error = "cannot read back '" + from + "'";
        return false;
    }
    AtomicFile output(to);
    if (!output.create(error))
        return false;
    Interruption::setTemporaryFile(output.temporaryPath());
    std::ofstream out(output.temporaryPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the stream is tested, because closing flushes the last buffered bytes and may
    // be the first step to fail, for instance on a full disk.
    out.close();
    bool committed = false;
    if (!out)
        error = "writing '" + to + "' failed";
    else
        committed = !Interruption::requested() && output.commit(error);
    Interruption::clearTemporaryFile();
    return committed;
}

bool AnimationWriter::finish(const AnimationPlan& plan, std::string& error) {
    if (!sequence)
        return writeMng(plan, error);
    // Starts after the frames that add has written. A transition with 51 rendered frames copies
    // frame 50 to 51 and so on down to frame 0 to 101; for the other kinds both counts are equal
    // and the loop does nothing.
    for (int i = plan.renderedFrames(); i < plan.fileFrames(); ++i)
        if (Interruption::requested() ||
            !copyFile(pattern.name(plan.renderedFrameOf(i)), pattern.name(i), error))
            return false;
    return true;
}

bool AnimationWriter::writeMng(const AnimationPlan& plan, std::string& error) {
    // Holds plain pointers into frames, so a mirrored frame is listed twice without a second copy.
    // The images must therefore stay in place until writeMNG has returned.
    std::vector<Image*> order;
    for (int i = 0; i < plan.fileFrames(); ++i)
        order.push_back(frames.at(plan.renderedFrameOf(i)).get());
    // A member rather than a local, so that after a failure below abandon can still discard the
    // temporary file and clear its registration.
    mng = std::make_unique<AtomicFile>(path);
    if (!mng->create(error))
        return false;
    Interruption::setTemporaryFile(mng->temporaryPath());
    std::FILE* file = std::fopen(mng->temporaryPath().c_str(), "wb");
    if (!file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (!ImageGray::writeMNG(order, file, ticksPerSecond, plan.description())) {
        error = "writing the MNG file failed";
        return false;
    }
    frames.clear();
    if (Interruption::requested())
        return false;
    bool committed = mng->commit(error);
    Interruption::clearTemporaryFile();
    return committed;
}

// Can be called at any stage: mng is null for a sequence and before writeMng has started. Frames
// of a sequence already committed are left alone.
void AnimationWriter::abandon() {
    if (mng)
        mng->discard();
    Interruption::clearTemporaryFile();
    frames.clear();
}
