#pragma once

#include "FramePattern.h"
#include "AtomicFile.h"

#include <memory>
#include <string>
#include <vector>

class AnimationPlan;
class Image;

// Writes the frames of a headless animation: into one looping MNG, which appears only once
// every frame is in it, or as one PNG per frame, each appearing whole once it is written.
// Either way a failed or interrupted run leaves no partly written file behind; the frames of a
// sequence completed before stay.
class AnimationWriter {
public:
    // An MNG at path, or the frames named by pattern when it is given, their pixels compressed
    // by threads (0: one per core).
    AnimationWriter(const std::string& path, const FramePattern* pattern, int ticksPerSecond,
                    int threads = 0);

    // Makes sure the output can be written before the calculation starts.
    bool open(std::string& error);
    // Rendered frame number frame of plan, converted to grey levels and colours.
    bool add(const AnimationPlan& plan, int frame, std::unique_ptr<Image> image,
             std::string& error);
    // The frames of the file not rendered on their own (the transition's way back), then the
    // MNG itself; the sequence's names of frames are those of the file's playing order.
    bool finish(const AnimationPlan& plan, std::string& error);
    void abandon();

private:
    bool writePng(const Image& image, const std::string& name, const std::string& description,
                  std::string& error);
    bool copyFile(const std::string& from, const std::string& to, std::string& error);
    bool writeMng(const AnimationPlan& plan, std::string& error);

    std::string path;
    bool sequence;
    FramePattern pattern;
    int ticksPerSecond;
    int threads;
    std::unique_ptr<AtomicFile> mng;
    std::vector<std::unique_ptr<Image>> frames;
};
