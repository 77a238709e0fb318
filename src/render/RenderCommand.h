#pragma once

#include "AnimationPlan.h"
#include "FramePattern.h"
#include "OutputFormat.h"
#include "RenderJob.h"
#include "RenderOptions.h"

#include <memory>
#include <string>
#include <vector>

class AnimationWriter;
class Image;
class AtomicFile;
struct Parameters;

// The torva-render program: checks the command line and every file it names before the long
// calculation starts, renders, and writes OUTPUT only once the image is complete.
class RenderCommand {
public:
    static constexpr int success = 0;
    static constexpr int failure = 1;
    static constexpr int usageError = 2;

    explicit RenderCommand(std::string program = "torva-render") : program(std::move(program)) {}

    int run(int argc, char* argv[]);

    // The steps of run() one by one, for a program that shares the work with other processes.
    // parse is false when the run ends there (help, version, a bad command line) with status.
    bool parse(int argc, char* argv[], int& status);
    // Checks the files and settings; the job is then ready.
    bool prepare(std::string& error);
    RenderOptions& commandOptions() { return options; }
    RenderJob& renderJob() { return job; }
    bool isAnimation() const { return options.animation != RenderOptions::Animation::none; }
    AnimationPlan::Settings animationSettings() const;
    const Skeleton& secondSkeleton() const { return other; }
    // The writer of the animation's file or frames.
    std::unique_ptr<AnimationWriter> animationWriter() const;
    // Checks that OUTPUT can be written, leaving nothing behind.
    bool outputWritable(std::string& error) const;
    // Writes a finished still picture to OUTPUT through a temporary file.
    bool writeStill(const Image& image, std::string& error) const;
    int fail(const std::string& error) const;
    void note(const std::string& text) const;

private:
    bool chooseOutput(std::string& error);
    bool prepareAnimation(const Parameters& parameters, std::string& error);
    bool readParameterText(std::string& text, std::string& error) const;
    bool loadParameters(Parameters& parameters, std::string& error);
    const std::vector<std::string>& usedKeys() const;
    void noteMissingKeys(const std::string& text) const;
    void applyImageSettings(const Parameters& parameters);
    bool chooseWorkers(std::string& error);
    std::uint64_t keptFrameBytes() const;
    int render();
    int renderAnimation();
    std::unique_ptr<Image> calculate();
    int abandon(AtomicFile& output);
    void printDimension(Image& image) const;

    std::string program;
    RenderOptions options;
    OutputFormat format;
    RenderJob job;
    // Animations only: the transition's second skeleton, the frame names of a PNG sequence,
    // the MNG's tick rate and the share of the framing points per step.
    Skeleton other;
    FramePattern frames;
    int ticksPerSecond = 25;
    float animationFraming = 0.1f;
};
