#include "RenderCommand.h"

#include "ColorMapChoice.h"
#include "IS.h"
#include "Image.h"
#include "Interruption.h"
#include "MemoryBudget.h"
#include "OutputFile.h"
#include "Parameters.h"
#include "ProbaTable.h"
#include "ProgressBar.h"
#include "Renderer.h"
#include "SkeletonInput.h"
#include "SystemText.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr const char* version = "1.1";

// The parameter-file keys a still image uses; the others belong to the interactive program.
const std::string stillKeys[] = {"imageSavedWidth", "imageSavedHeight", "pointsForFraming",
                                 "trueDensity",     "logProbaHitMax",   "blackBackground",
                                 "transparency"};

std::string join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : ", ") + w;
    return text;
}

std::uint64_t timeSeed() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(now.count()) ^ (static_cast<std::uint64_t>(getpid()) << 32);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int RenderCommand::fail(const std::string& error) const {
    std::fprintf(stderr, "torva-render: %s\n", error.c_str());
    return failure;
}

void RenderCommand::note(const std::string& text) const {
    if (!options.quiet)
        std::fprintf(stderr, "torva-render: %s\n", text.c_str());
}

int RenderCommand::run(int argc, char* argv[]) {
    std::string error;
    if (!RenderOptions::parse(argc, argv, options, error)) {
        fail(error);
        return usageError;
    }
    if (options.action == RenderOptions::Action::help) {
        std::fputs(RenderOptions::usage().c_str(), stdout);
        return success;
    }
    if (options.action == RenderOptions::Action::version) {
        std::printf("%s\n", version);
        return success;
    }
    if (!prepare(error))
        return fail(error);
    return render();
}

// A parameter file reads a missing key as 0 or false, as the interactive program does; for
// the keys a still uses, say so, since false means pseudo-density or a white background.
void RenderCommand::noteMissingKeys(const std::string& text) const {
    std::vector<std::string> missing;
    for (const std::string& key : stillKeys)
        if (IS::element(text, key).empty())
            missing.push_back(key);
    if (!missing.empty())
        note("missing from '" + options.parameterFile +
             "', read as 0, false or none: " + join(missing));
}

bool RenderCommand::readParameterText(std::string& text, std::string& error) const {
    const std::string& path = options.parameterFile;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open parameter file '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::fclose(file);
    text = IS::readFile(path);
    if (!Parameters::hasParameters(text)) {
        error = "'" + path + "' is not a parameter file (no parameters element)";
        return false;
    }
    return true;
}

bool RenderCommand::loadParameters(Parameters& parameters, std::string& error) {
    std::string text;
    if (options.parameterFile.empty())
        return true;
    if (!readParameterText(text, error))
        return false;
    noteMissingKeys(text);
    std::vector<std::string> corrected;
    parameters = Parameters::read(text, parameters).corrected(&corrected);
    std::erase_if(corrected, [](const std::string& key) {
        return std::find(std::begin(stillKeys), std::end(stillKeys), key) == std::end(stillKeys);
    });
    if (!corrected.empty())
        note("unusable values in '" + options.parameterFile +
             "' replaced by defaults: " + join(corrected));
    readSystem(text);
    return true;
}

void RenderCommand::applyImageSettings(const Parameters& parameters) {
    ImageGray::setBlackBackground(parameters.blackBackground && !options.whiteBackground);
    ImageGray::parseTransparency(parameters.transparency);
    probaTable.setLogProbaHitMax(parameters.logProbaHitMax);
}

bool RenderCommand::prepare(std::string& error) {
    if (!OutputFormat::fromPath(options.output, options.bitmap, format, error))
        return false;
    Parameters parameters;
    if (!loadParameters(parameters, error))
        return false;
    if (!SkeletonInput::load(options.input, job.skeleton, error))
        return false;
    job.color = !options.colorMap.empty() && format.keepsColor();
    if (!options.colorMap.empty() && !ColorMapChoice::install(options.colorMap, error))
        return false;
    if (!options.colorMap.empty() && !job.color)
        note("only PNG files keep colour: writing grey levels");
    applyImageSettings(parameters);
    job.width = options.width.value_or(parameters.imageSavedWidth);
    job.height = options.height.value_or(parameters.imageSavedHeight);
    job.points = options.points;
    job.trueDensity = parameters.trueDensity && !options.pseudoDensity;
    job.pointsForFraming = parameters.pointsForFraming;
    job.seed = options.seed.value_or(timeSeed());
    job.settings = IterationSettings::current();
    job.settings.seed = job.seed;
    return chooseWorkers(error);
}

bool RenderCommand::chooseWorkers(std::string& error) {
    int requested =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency());
    requested = std::max(requested, 1);
    if (!job.trueDensity) {
        if (options.jobs > 1)
            note("pseudo-density runs on one thread; -j ignored");
        requested = 1;
    }
    std::uint64_t perWorker =
        MemoryBudget::bytesPerWorker(job.width, job.height, job.color, job.trueDensity,
                                     job.settings.system.type);
    std::uint64_t shared = MemoryBudget::writerBytes(job.width, job.height);
    std::uint64_t budget = MemoryBudget::defaultBudget();
    job.workers = MemoryBudget::workersWithin(requested, perWorker, shared, budget);
    if (job.workers == 0) {
        error = "a " + std::to_string(job.width) + "x" + std::to_string(job.height) +
                " image needs more memory than this machine can spare";
        return false;
    }
    if (job.workers < requested)
        note("using " + std::to_string(job.workers) + " of " + std::to_string(requested) +
             " threads so that their images fit in memory");
    return true;
}

std::unique_ptr<Image> RenderCommand::calculate() {
    ProgressBar bar(job.points, !options.quiet && isatty(2));
    auto started = std::chrono::steady_clock::now();
    Renderer renderer(job);
    renderer.start();
    if (renderer.framingFailed())
        note("the attractor escapes to infinity: the image will be empty");
    while (!renderer.waitFor(std::chrono::milliseconds(200))) {
        if (Interruption::requested())
            renderer.stop();
        bar.show(renderer.plotted(), secondsSince(started));
    }
    bar.finish(renderer.plotted(), secondsSince(started));
    return renderer.finish();
}

int RenderCommand::abandon(OutputFile& output) {
    output.discard();
    Interruption::clearTemporaryFile();
    return Interruption::exitStatus();
}

int RenderCommand::render() {
    Interruption::install();
    std::string error;
    OutputFile output(options.output);
    if (!output.create(error))
        return fail(error);
    Interruption::setTemporaryFile(output.temporaryPath());
    std::unique_ptr<Image> image = calculate();
    if (Interruption::requested() || !image)
        return abandon(output);
    bool written =
        format.write(*image, output.temporaryPath(), job.skeleton.toText(0, false), error);
    if (Interruption::requested())
        return abandon(output);
    bool committed = written && output.commit(error);
    Interruption::clearTemporaryFile();
    return committed ? success : fail(error);
}
