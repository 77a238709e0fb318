/*
 * Carries a job from its settings to an image. start() frames the attractor, creates the image and
 * launches the workers, which draw chunk numbers from one atomic counter until the range is used
 * up or a stop is seen. Points reach the image directly, through shared bands, or through private
 * cells that accumulation() adds up after joining the threads. finish() and merged() both go
 * through accumulation() and then give the image away, so a renderer yields its result once. The
 * order of calls is start, optionally waitFor or stop, then finish or merged.
 */
#include "Renderer.h"

#include "BandedSink.h"
#include "DensitySink.h"
#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "ParallelParts.h"
#include "PointIteratorLoop.h"
#include "Random.h"
#include "Projection.h"

#include <algorithm>
#include <cmath>

// Works on the member, as the parameter of the same name is const. A job that cannot be shared
// falls back to one worker, and a count of 0 or less becomes 1, so later code may rely on at least
// one worker, and on true density whenever there are more.
Renderer::Renderer(const RenderJob& job) : job(job) {
    if (!parallel(this->job) || this->job.workers < 1)
        this->job.workers = 1;
}

// Setting framed makes start() skip the framing, so view and start are used as given.
Renderer::Renderer(const RenderJob& job, const Projection& view, const PointIterator& start)
    : Renderer(job) {
    projection = std::make_unique<Projection>(view);
    origin = start;
    framed = true;
}

Renderer::~Renderer() {
    // The threads use this object's members, so they must have ended before the members are
    // destroyed; stopping first keeps the wait down to the chunk or batch in hand.
    stop();
    join();
}

bool Renderer::parallel(const RenderJob& job) {
    const SystemType type = job.settings.system.type;
    return job.trueDensity && (type == SystemType::linear || type == SystemType::sinusoidal ||
                               type == SystemType::formula);
}

std::int64_t Renderer::chunks(std::int64_t points) {
    // Rounds up without adding to points first. 20000000 points give 19999999 / 131072 = 152, plus
    // 1: 153 chunks.
    return points <= 0 ? 0 : (points - 1) / chunkPoints + 1;
}

int Renderer::chunkSize(std::int64_t points, std::int64_t chunk) {
    // Of those 153 chunks, the last (152) has 20000000 - 19922944 = 77056 points. A chunk past the
    // end gets 0.
    const std::int64_t left = points - chunk * chunkPoints;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, chunkPoints));
}

std::uint64_t Renderer::chunkSeed(std::uint64_t seed, std::int64_t chunk) {
    return RandomStream::derivedSeed(seed, chunk);
}

std::int64_t Renderer::workerChunks(std::int64_t points, int workers, int worker) {
    const std::int64_t all = chunks(points);
    const std::int64_t each = all / workers, extra = all % workers;
    // With 153 chunks and 4 workers, each is 38 and extra 1, so the shares begin at 0, 39, 77 and
    // 115, and worker 4 gives the end, 153.
    return worker * each + std::min<std::int64_t>(worker, extra);
}

void Renderer::start() {
    if (job.allWorkers <= 0) {
        start(0, chunks(job.points));
        return;
    }
    // Both bounds are clamped, so a firstWorker beyond the run gives an empty range, not chunks
    // that belong to others.
    const int first = std::clamp(job.firstWorker, 0, job.allWorkers);
    const int end = std::clamp(job.firstWorker + job.workers, first, job.allWorkers);
    start(workerChunks(job.points, job.allWorkers, first),
          workerChunks(job.points, job.allWorkers, end));
}

void Renderer::start(std::int64_t first, std::int64_t end) {
    firstChunk = std::clamp<std::int64_t>(first, 0, chunks(job.points));
    // Clamping from firstChunk up turns an end before the start into an empty range.
    endChunk = std::clamp<std::int64_t>(end, firstChunk, chunks(job.points));
    nextChunk.store(firstChunk);
    if (!framed) {
        // Framing draws from the job's seed itself, not from a chunk's, so processes that render
        // different ranges of one job start from the same seed.
        RandomStream random(job.seed);
        framing = origin.frame(job.skeleton, job.pointsForFraming, job.settings.system, random);
        projection = std::make_unique<Projection>(framing, job.width, job.height, job.skeleton, 1);
    }
    if (job.trueDensity) {
        auto density = std::make_unique<ImageDensity>(job.width, job.height, job.color);
        // The bands are built on the image while its concrete type is still at hand; moving the
        // pointer into image afterwards leaves the object where it is.
        if (job.workers > 1 && !privateImages(job))
            bands = std::make_unique<SharedBands>(*density);
        image = std::move(density);
    } else {
        image = std::make_unique<ImagePseudoDensity>(job.width, job.height, job.color);
    }
    if (job.workers > 1 && !bands)
        allocateBuffers();
    // Set before the first thread exists, because a quick worker may count itself out at once.
    running = job.workers;
    for (int k = 0; k < job.workers; ++k)
        threads.emplace_back(&Renderer::work, this, k);
}

// The cells of workers 1.. when they accumulate apart; mapped, not yet touched, so each worker
// commits its own pages. Without the memory for all of them the workers share the image instead.
void Renderer::allocateBuffers() {
    // The cast holds because more than one worker implies a true-density job.
    auto& density = static_cast<ImageDensity&>(*image);
    const std::size_t words = static_cast<std::size_t>(density.size) * density.stride;
    for (int k = 1; k < job.workers; ++k) {
        buffers.emplace_back(words);
        if (!buffers.back().valid()) {
            buffers.clear();
            bands = std::make_unique<SharedBands>(density);
            return;
        }
    }
}

std::uint64_t Renderer::cellBytes(const RenderJob& job) {
    // 4 bytes per pixel for grey and 16 for colour, multiplied in 64 bits: 800x600 takes 1920000
    // or 7680000 bytes.
    return (job.color ? 16u : 4u) * static_cast<std::uint64_t>(job.width) *
           static_cast<std::uint64_t>(job.height);
}

bool Renderer::privateImages(const RenderJob& job) {
    // Worker 0 needs no copy, hence workers - 1; workers must be at least 1. At 800x600 in colour,
    // the default of 268435456 bytes has room for 34 copies, so 35 workers accumulate apart and 36
    // share.
    return static_cast<std::uint64_t>(job.workers - 1) * cellBytes(job) <= job.privateImageBytes;
}

void Renderer::work(int worker) {
    if (!parallel(job))
        workOneOrbit();
    else if (job.color)
        workChunks<true>(worker);
    else
        workChunks<false>(worker);
    finished();
}

// Worker 0 adds to the image itself, the others to their own images or through their band
// buffers.
template <bool Colour> void Renderer::workChunks(int worker) {
    // Tested first, as allocateBuffers() may have switched to bands after failing to get memory.
    // Points still held in the sink must be flushed before the worker reports its end.
    if (bands) {
        BandedSink<Colour> sink(*bands, job.settings.colours);
        iterateChunks(sink);
        sink.flushAll();
        return;
    }
    auto run = [&](DensitySink<Colour>& sink) {
        // The sink keeps a pointer into low, so it has to be drained and folded before this lambda
        // returns and frees the array.
        std::vector<LowCount> low;
        if constexpr (!Colour) {
            if (sink.direct) {
                low.assign(static_cast<std::size_t>(job.width) * job.height, LowCount{0});
                sink.useLowCounts(low.data());
            }
        }
        iterateChunks(sink);
        sink.drain();
        if constexpr (!Colour)
            sink.fold();
        return sink.maxHits;
    };
    if (worker == 0) {
        auto& own = static_cast<ImageDensity&>(*image);
        DensitySink<Colour> sink(own, job.settings.colours);
        own.maxHits = static_cast<int>(run(sink));
        return;
    }
    // Worker k owns buffer k - 1. Its maximum is dropped, because accumulation() finds the maximum
    // anew while merging.
    DensitySink<Colour> sink(buffers[static_cast<std::size_t>(worker - 1)].data(), job.width,
                             job.height, job.settings.colours);
    run(sink);
}

// One orbit through every point of the range, as the interactive program draws.
void Renderer::workOneOrbit() {
    RandomStream random(chunkSeed(job.seed, firstChunk));
    Projection view = *projection;
    PointIterator point = origin;
    point.warmUp(job.skeleton, PointIterator::restartWarmUp, job.settings.system, random);
    std::int64_t left = 0;
    for (std::int64_t c = firstChunk; c < endChunk; ++c)
        left += chunkSize(job.points, c);
    // The flag carries no data with it, so relaxed order is enough; the results become visible to
    // the caller through join().
    while (left > 0 && !stopping.load(std::memory_order_relaxed)) {
        const int count = static_cast<int>(std::min<std::int64_t>(left, batch));
        point.iterate(job.skeleton, view, *image, count, job.settings, random);
        left -= count;
        done.fetch_add(count, std::memory_order_relaxed);
    }
}

// The workers share the skeleton, the settings and the image; each chunk gets its own point,
// random stream and projection.
template <class Sink> void Renderer::iterateChunks(Sink& sink) {
    for (;;) {
        // fetch_add gives each chunk to exactly one worker. The counter may run past endChunk, by
        // one step per worker.
        const std::int64_t c = nextChunk.fetch_add(1);
        if (c >= endChunk || stopping.load(std::memory_order_relaxed))
            break;
        RandomStream random(chunkSeed(job.seed, c));
        // Fresh copies for each chunk let nothing carry over from the chunk before, so the result
        // does not depend on who took it. A stop is noticed between chunks only.
        Projection view = *projection;
        PointIterator point = origin;
        point.warmUp(job.skeleton, PointIterator::restartWarmUp, job.settings.system, random);
        const int count = chunkSize(job.points, c);
        point.iterateWith(job.skeleton, view, sink, count, job.settings, random);
        done.fetch_add(count, std::memory_order_relaxed);
    }
}

void Renderer::finished() {
    // running changes under the mutex that waitFor() holds while testing it, so the last
    // notification cannot slip in between test and sleep.
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    allFinished.notify_all();
}

bool Renderer::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    return allFinished.wait_for(lock, timeout, [this] { return running == 0; });
}

void Renderer::stop() {
    // Only raises the flag and does not wait. Nothing lowers it again, so finish() and merged()
    // return null from then on.
    stopping.store(true);
}

void Renderer::join() {
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
    threads.clear();
}

bool Renderer::framingFailed() const {
    // A given view has no framing to examine, so only its scale is tested.
    if (framed)
        return !projection || !std::isfinite(projection->scale);
    return framing.hasInfinity() || !std::isfinite(framing.width) ||
           !std::isfinite(framing.height) || framing.width < 0 || !projection ||
           !std::isfinite(projection->scale);
}

// The workers' own cells are added to the image in stripes, one thread per worker.
ImageDensity* Renderer::accumulation() {
    // Blocks until the workers have ended; before that the cells may still change.
    join();
    auto* density = dynamic_cast<ImageDensity*>(image.get());
    if (!density) {
        buffers.clear();
        return nullptr;
    }
    if (buffers.empty()) {
        density->refreshMaxHits();
        return density;
    }
    const int parts = job.workers;
    const std::size_t pixels = static_cast<std::size_t>(density->size);
    std::vector<int> tops(static_cast<std::size_t>(parts), 0);
    // Each thread adds the same pixel range of every buffer, so no two threads write one cell and
    // no lock is needed.
    runParts(parts, [&](int k) {
        const std::size_t from = partStart(pixels, parts, k), to = partStart(pixels, parts, k + 1);
        int top = 0;
        for (const CellBuffer& own : buffers)
            top = std::max(top, density->mergeCells(own.data(), from, to));
        tops[static_cast<std::size_t>(k)] = top;
    });
    // Emptied so that a second call takes the branch above and does not add the counts twice.
    buffers.clear();
    density->maxHits = *std::max_element(tops.begin(), tops.end());
    return density;
}

// The counts to grey levels and colours, in row stripes on as many threads as there were
// workers.
void Renderer::convert() {
    auto* density = dynamic_cast<ImageDensity*>(image.get());
    if (!density || job.workers < 2) {
        image->updateLevels();
        return;
    }
    // No more threads than rows, so no stripe is empty.
    const int parts = std::min(job.workers, density->height);
    runParts(parts, [&](int k) {
        density->updateRows(static_cast<int>(partStart(density->height, parts, k)),
                            static_cast<int>(partStart(density->height, parts, k + 1)));
    });
}

std::unique_ptr<Image> Renderer::finish() {
    // Called for its join and merge even when stopped, so no worker is running once this returns.
    accumulation();
    if (stopping.load() || !image)
        return nullptr;
    bands.reset();
    convert();
    return std::move(image);
}

std::unique_ptr<ImageDensity> Renderer::merged() {
    ImageDensity* density = accumulation();
    if (stopping.load() || !density)
        return nullptr;
    bands.reset();
    // density points at the same object, so ownership passes to the typed pointer without a
    // deletion.
    image.release();
    return std::unique_ptr<ImageDensity>(density);
}
