#pragma once

#include "AnimationPlan.h"
#include "FramePattern.h"
#include "OutputFormat.h"
#include "RenderJob.h"
#include "RenderOptions.h"

#include <memory>
#include <string>

class Image;
class OutputFile;
struct Parameters;

// The torva-render program: checks the command line and every file it names before the long
// calculation starts, renders, and writes OUTPUT only once the image is complete.
class RenderCommand {
public:
    static constexpr int success = 0;
    static constexpr int failure = 1;
    static constexpr int usageError = 2;

    int run(int argc, char* argv[]);

private:
    bool prepare(std::string& error);
    bool chooseOutput(std::string& error);
    bool prepareAnimation(const Parameters& parameters, std::string& error);
    bool readParameterText(std::string& text, std::string& error) const;
    bool loadParameters(Parameters& parameters, std::string& error);
    void noteMissingKeys(const std::string& text) const;
    void applyImageSettings(const Parameters& parameters);
    bool chooseWorkers(std::string& error);
    std::uint64_t keptFrameBytes() const;
    int render();
    int renderAnimation();
    AnimationPlan::Settings animationSettings() const;
    std::unique_ptr<Image> calculate();
    int abandon(OutputFile& output);
    int fail(const std::string& error) const;
    void note(const std::string& text) const;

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
