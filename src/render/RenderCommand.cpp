/*
 * Takes a render from the command line to a finished file. parse() fills options; prepare() then
 * turns the options, the parameter file and the skeleton into job, and render() or
 * renderAnimation() works from that. Where both give a width or height, the command line wins over
 * the parameter file. Part of the state lies outside the object: systemType, probaTable, the
 * static settings of ImageGray and the temporary file registered with Interruption. Steps that
 * fail return false with a text in error, which fail() prints.
 */
#include "RenderCommand.h"

#include "AnimationKind.h"
#include "AnimationPlan.h"
#include "AnimationPreconditions.h"
#include "AnimationRun.h"
#include "AnimationWriter.h"
#include "AtomicFile.h"
#include "BoxDimension.h"
#include "ColorMapChoice.h"
#include "IS.h"
#include "FrameMemory.h"
#include "Image.h"
#include "ImageMemory.h"
#include "Interruption.h"
#include "MemoryBudget.h"
#include "Parameters.h"
#include "ProbaTable.h"
#include "ProgressBar.h"
#include "RenderedFile.h"
#include "Renderer.h"
#include "SkeletonInput.h"
#include "SystemText.h"
#include "Version.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

namespace {

// The parameter-file keys a still image uses; the others belong to the interactive program.
const std::vector<std::string> stillKeys = {"imageSavedWidth", "imageSavedHeight",
                                            "pointsForFraming", "trueDensity",
                                            "logProbaHitMax",  "blackBackground",
                                            "transparency"};
// An animation's: its frame size, tick rate and framing share instead of the image size.
const std::vector<std::string> animationKeys = {
    "animationSavedWidth", "animationSavedHeight", "intervalFrame",  "animationFraming",
    "pointsForFraming",    "trueDensity",          "logProbaHitMax", "blackBackground",
    "transparency"};

std::string join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words)
        text += (text.empty() ? "" : ", ") + w;
    return text;
}

// Mixes the clock with the process id in the upper bits, so that processes started at the same
// clock tick still get different seeds.
std::uint64_t timeSeed() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(now.count()) ^ (static_cast<std::uint64_t>(getpid()) << 32);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int RenderCommand::fail(const std::string& error) const {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return failure;
}

void RenderCommand::note(const std::string& text) const {
    if (!options.quiet)
        std::fprintf(stderr, "%s: %s\n", program.c_str(), text.c_str());
}

// status is written only when the result is false. Help and version go to standard output and end
// with success, a bad command line ends with usageError.
bool RenderCommand::parse(int argc, char* argv[], int& status) {
    std::string error;
    if (!RenderOptions::parse(argc, argv, options, error)) {
        fail(error);
        status = usageError;
        return false;
    }
    if (options.action == RenderOptions::Action::help) {
        std::fputs(RenderOptions::usage().c_str(), stdout);
        status = success;
        return false;
    }
    if (options.action == RenderOptions::Action::version) {
        std::printf("%s\n", torvaVersion);
        status = success;
        return false;
    }
    return true;
}

int RenderCommand::run(int argc, char* argv[]) {
    int status = success;
    if (!parse(argc, argv, status))
        return status;
    std::string error;
    if (!prepare(error))
        return fail(error);
    if (options.animation != RenderOptions::Animation::none)
        return renderAnimation();
    return render();
}

const std::vector<std::string>& RenderCommand::usedKeys() const {
    return isAnimation() ? animationKeys : stillKeys;
}

// A parameter file reads a missing key as 0 or false, as the interactive program does; for
// the keys a render uses, say so, since false means pseudo-density or a white background.
// (Missing animation sizes keep their defaults.)
void RenderCommand::noteMissingKeys(const std::string& text) const {
    std::vector<std::string> missing;
    for (const std::string& key : usedKeys())
        if (key.rfind("animationSaved", 0) != 0 && IS::element(text, key).empty())
            missing.push_back(key);
    if (!missing.empty())
        note("missing from '" + options.parameterFile +
             "', read as 0, false or none: " + join(missing));
}

bool RenderCommand::readParameterText(std::string& text, std::string& error) const {
    const std::string& path = options.parameterFile;
    // The file is opened and closed here just for errno: it puts the reason, such as a missing
    // file, into the message before IS::readFile() reads the text.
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
    const std::vector<std::string>& used = usedKeys();
    // Corrections to keys this kind of render does not use are dropped from the list, so that the
    // note names only values that matter to the result; the corrected parameters themselves are
    // unaffected.
    std::erase_if(corrected, [&](const std::string& key) {
        return std::find(used.begin(), used.end(), key) == used.end();
    });
    if (!corrected.empty())
        note("unusable values in '" + options.parameterFile +
             "' replaced by defaults: " + join(corrected));
    readSystem(text);
    return true;
}

void RenderCommand::applyImageSettings(const Parameters& parameters) {
    // The parameter file can ask for black, and the command line can only turn it off. These
    // settings are static or global, so they apply to the whole process and not to this object.
    ImageGray::setBlackBackground(parameters.blackBackground && !options.whiteBackground);
    ImageGray::parseTransparency(parameters.transparency);
    probaTable.setLogProbaHitMax(parameters.logProbaHitMax);
}

// Decides from the name and the options what OUTPUT will be. A still picture sets format and a
// frame pattern sets frames; an .mng name sets neither, and the later steps test the name again.
bool RenderCommand::chooseOutput(std::string& error) {
    const bool mng = OutputFormat::isMng(options.output);
    const bool sequence = FramePattern::isPattern(options.output);
    if (options.animation == RenderOptions::Animation::none) {
        if (options.select) {
            error = "--select chooses the map of an animation: give --zoom or --rotation";
            return false;
        }
        if (mng || sequence) {
            error = "'" + options.output +
                    "' is an animation's output: give --zoom, --rotation or --transition";
            return false;
        }
        return OutputFormat::fromPath(options.output, options.bitmap, format, error);
    }
    if (options.bitmap) {
        error = "--bitmap writes still pictures only";
        return false;
    }
    if (sequence)
        return FramePattern::parse(options.output, frames, error);
    if (!mng) {
        error = "an animation is written to an .mng file or to PNG frames named by a pattern "
                "such as frames/zoom-%04d.png, not to '" +
                options.output + "'";
        return false;
    }
    return true;
}

// Completes a job that prepare() has already filled for a still picture: it replaces the size and,
// unless points were given, the point count. The skeleton must be loaded before, as the map number
// and the refusals are checked against it.
bool RenderCommand::prepareAnimation(const Parameters& parameters, std::string& error) {
    if (options.select) {
        // With 4 maps, --select 4 passes and --select 5 is refused. Without the option the
        // selection stays as the loaded skeleton has it.
        if (*options.select > job.skeleton.nb) {
            error = "--select " + std::to_string(*options.select) + ": '" + options.input +
                    "' has only " + std::to_string(job.skeleton.nb) + " maps";
            return false;
        }
        job.skeleton.selectedFunction = *options.select;
    }
    const Skeleton& skeleton = job.skeleton;
    const char* refusal = nullptr;
    if (options.animation == RenderOptions::Animation::zoom) {
        refusal = AnimationPreconditions::zoomRefusal(skeleton);
    } else if (options.animation == RenderOptions::Animation::transition) {
        // Loading the second skeleton can change the global systemType, so the first one's type is
        // kept to compare with. On a mismatch it is put back before the error is returned.
        const SystemType type = systemType;
        if (!SkeletonInput::load(options.other, other, error))
            return false;
        if (systemType != type) {
            systemType = type;
            error = "'" + options.input + "' and '" + options.other +
                    "' are systems of different types: a transition needs one type";
            return false;
        }
        refusal = AnimationPreconditions::transitionRefusal(skeleton, other);
    }
    if (refusal) {
        error = refusal;
        if (options.animation == RenderOptions::Animation::zoom && skeleton.selectedFunction == 0)
            error += " (choose a map with --select K)";
        return false;
    }
    job.width = options.width.value_or(parameters.animationSavedWidth);
    job.height = options.height.value_or(parameters.animationSavedHeight);
    if (!options.pointsGiven)
        job.points = RenderOptions::defaultFramePoints;
    ticksPerSecond = RenderedFile::ticksPerSecond(parameters.intervalFrame);
    animationFraming = parameters.animationFraming;
    return true;
}

// The order matters. The output name is checked before the input files are read, and the
// parameters are loaded before values are taken from them. prepareAnimation() changes the size, so
// chooseWorkers(), which works out the memory from it, comes last.
bool RenderCommand::prepare(std::string& error) {
    if (!chooseOutput(error))
        return false;
    Parameters parameters;
    if (!loadParameters(parameters, error))
        return false;
    if (!SkeletonInput::load(options.input, job.skeleton, error))
        return false;
    const bool animation = options.animation != RenderOptions::Animation::none;
    // For a still picture, colour needs both a map and a format that keeps it: a map with a .pgm
    // output leaves color false and leads to the note below.
    job.color = !options.colorMap.empty() && (animation || format.keepsColor());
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
    if (animation && !prepareAnimation(parameters, error))
        return false;
    return chooseWorkers(error);
}

// An MNG holds every rendered frame until the file is written, as its grey levels and, in
// colour, its rgb bytes (the writer needs no more).
std::uint64_t RenderCommand::keptFrameBytes() const {
    const int kind = options.animation == RenderOptions::Animation::zoom       ? AnimationKind::zoom
                     : options.animation == RenderOptions::Animation::rotation ? AnimationKind::rotation
                                                                               : AnimationKind::transition;
    // The cast comes first so that the product is formed in 64 bits. A 640x480 frame takes 640 *
    // 480 * 4 = 1,228,800 bytes in colour and 307,200 in grey.
    const std::uint64_t frameBytes =
        static_cast<std::uint64_t>(job.width) * job.height * (job.color ? 4 : 1);
    return static_cast<std::uint64_t>(FrameMemory::frames(kind, options.frames)) * frameBytes;
}

bool RenderCommand::chooseWorkers(std::string& error) {
    // hardware_concurrency() may return 0 when the number is unknown; the max below turns that
    // into one worker.
    int requested =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency());
    requested = std::max(requested, 1);
    if (!Renderer::parallel(job)) {
        if (options.jobs > 1)
            note(job.trueDensity ? "the Julia system runs on one orbit, one thread; -j ignored"
                                 : "pseudo-density runs on one thread; -j ignored");
        requested = 1;
    }
    std::uint64_t perWorker = MemoryBudget::bytesPerWorker(job.width, job.height, job.color,
                                                           job.settings.system.type);
    // The density image, the writer's buffer and an MNG's kept frames are needed once however many
    // workers run, so they go into shared. With 8 workers requested, 100 MB for each, 200 MB
    // shared and a budget of 700 MB, 5 workers fit and the note says 5 of 8.
    std::uint64_t shared =
        ImageMemory::densityImageBytes(job.width, job.height, job.color, job.trueDensity) +
        MemoryBudget::writerBytes(job.width, job.height);
    if (OutputFormat::isMng(options.output) && options.animation != RenderOptions::Animation::none)
        shared += keptFrameBytes();
    std::uint64_t budget = MemoryBudget::defaultBudget();
    job.workers = MemoryBudget::workersWithin(requested, perWorker, shared, budget);
    if (job.workers == 0) {
        error = "a " + std::to_string(job.width) + "x" + std::to_string(job.height) +
                (shared > budget ? " animation's frames need" : " image needs") +
                " more memory than this machine can spare";
        return false;
    }
    if (job.workers < requested)
        note("using " + std::to_string(job.workers) + " of " + std::to_string(requested) +
             " threads so that their buffers fit in memory");
    return true;
}

std::unique_ptr<Image> RenderCommand::calculate() {
    ProgressBar bar(job.points, !options.quiet && isatty(2));
    auto started = std::chrono::steady_clock::now();
    Renderer renderer(job);
    // This code cannot poll for an interruption while start() runs, so immediate mode covers that
    // call; the framing result is known when it returns. From then on the loop below does the
    // polling.
    Interruption::setImmediate(true);
    renderer.start();
    Interruption::setImmediate(false);
    if (renderer.framingFailed())
        note("the attractor escapes to infinity: the image will be empty");
    // Each wait is limited to 200 ms, which bounds the delay before an interruption is noticed.
    // After stop() the loop goes on until waitFor() reports the end, and only then is finish()
    // called.
    while (!renderer.waitFor(std::chrono::milliseconds(200))) {
        if (Interruption::requested())
            renderer.stop();
        bar.show(renderer.plotted(), secondsSince(started));
    }
    bar.finish(renderer.plotted(), secondsSince(started));
    return renderer.finish();
}

// On standard output, one line each: the similarity dimension of a linear skeleton and the
// box-counting estimate of the image ("none" when the image is too small or empty to measure).
void RenderCommand::printDimension(Image& image) const {
    if (systemType == SystemType::linear)
        std::printf("similarity dimension %f\n", job.skeleton.dimension());
    std::optional<double> box = BoxDimension::estimate(image);
    if (box)
        std::printf("box-counting dimension %.2f\n", *box);
    else
        std::printf("box-counting dimension none\n");
}

// The file is removed before its registration is cleared, so that it stays known to Interruption
// as long as it exists.
int RenderCommand::abandon(AtomicFile& output) {
    output.discard();
    Interruption::clearTemporaryFile();
    return Interruption::exitStatus();
}

int RenderCommand::render() {
    Interruption::install();
    std::string error;
    AtomicFile output(options.output);
    // Creating the temporary file first makes an unwritable output fail before the long
    // calculation. Once the file is registered below, each way out must clear the registration,
    // either here or in abandon().
    if (!output.create(error))
        return fail(error);
    Interruption::setTemporaryFile(output.temporaryPath());
    std::unique_ptr<Image> image = calculate();
    if (Interruption::requested() || !image)
        return abandon(output);
    bool written =
        format.write(*image, output.temporaryPath(), job.skeleton.toText(0, false), error,
                     job.workers);
    if (Interruption::requested())
        return abandon(output);
    // commit() runs only after a successful write; when the write failed, error already holds its
    // text. The dimension is printed only once the file is in place.
    bool committed = written && output.commit(error);
    Interruption::clearTemporaryFile();
    if (committed && options.dimension)
        printDimension(*image);
    return committed ? success : fail(error);
}

AnimationPlan::Settings RenderCommand::animationSettings() const {
    AnimationPlan::Settings settings;
    settings.kind = options.animation == RenderOptions::Animation::zoom ? AnimationPlan::Kind::zoom
                    : options.animation == RenderOptions::Animation::rotation
                        ? AnimationPlan::Kind::rotation
                        : AnimationPlan::Kind::transition;
    settings.frames = options.frames;
    settings.width = job.width;
    settings.height = job.height;
    settings.pointsPerFrame = job.points;
    settings.pointsForFraming = job.pointsForFraming;
    settings.animationFraming = animationFraming;
    settings.seed = job.seed;
    return settings;
}

std::unique_ptr<AnimationWriter> RenderCommand::animationWriter() const {
    // A null pattern stands for a single MNG file. The other pointer leads to a member of this
    // object, so it is valid only while the command lives.
    const bool sequence = FramePattern::isPattern(options.output);
    return std::make_unique<AnimationWriter>(options.output, sequence ? &frames : nullptr,
                                             ticksPerSecond, job.workers);
}

// Does the first step of the real output and lets the object go at the end of the call: for an
// animation its writer is opened, for a still picture the temporary file is created.
bool RenderCommand::outputWritable(std::string& error) const {
    if (isAnimation())
        return animationWriter()->open(error);
    AtomicFile probe(options.output);
    return probe.create(error);
}

bool RenderCommand::writeStill(const Image& image, std::string& error) const {
    AtomicFile output(options.output);
    if (!output.create(error))
        return false;
    Interruption::setTemporaryFile(output.temporaryPath());
    bool written =
        format.write(image, output.temporaryPath(), job.skeleton.toText(0, false), error,
                     job.workers);
    // An interruption after a full write also gives false, here without a text of its own in
    // error, so a caller has to ask Interruption::requested() to tell the two cases apart.
    bool committed = written && !Interruption::requested() && output.commit(error);
    Interruption::clearTemporaryFile();
    return committed;
}

int RenderCommand::renderAnimation() {
    Interruption::install();
    std::string error;
    std::unique_ptr<AnimationWriter> output = animationWriter();
    AnimationWriter& writer = *output;
    // Opened before the plan does its framing, so that a bad output is reported at once.
    if (!writer.open(error))
        return fail(error);
    // The plan is built in one call with no polling in between, so immediate mode covers it. In
    // the frame loop requested() is tested after each frame instead.
    Interruption::setImmediate(true);
    const AnimationPlan plan(animationSettings(), job.skeleton, other);
    Interruption::setImmediate(false);
    if (plan.framingFailed())
        note("the attractor escapes to infinity: the frames will be empty");
    AnimationRun run(job, plan, !options.quiet && isatty(2));
    for (int f = 0; f < plan.renderedFrames(); ++f) {
        std::unique_ptr<Image> image = run.frame(f);
        if (Interruption::requested() || !image) {
            writer.abandon();
            return Interruption::exitStatus();
        }
        // The writer takes over the image. When an interruption was requested, a failure ends with
        // its exit status and not with an error message, hence the test after abandon();
        // writer.finish() below follows the same rule.
        if (!writer.add(plan, f, std::move(image), error)) {
            writer.abandon();
            return Interruption::requested() ? Interruption::exitStatus() : fail(error);
        }
    }
    run.finish();
    if (!writer.finish(plan, error)) {
        writer.abandon();
        return Interruption::requested() ? Interruption::exitStatus() : fail(error);
    }
    return success;
}
