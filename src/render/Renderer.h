#pragma once

#include "CellBuffer.h"
#include "Framing.h"
#include "PointIterator.h"
#include "RenderJob.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Image;
class ImageDensity;
class Projection;

// Renders a skeleton headless. The attractor is framed on the calling thread; then the points
// are iterated in chunks of chunkPoints (the last one shorter). Chunk c covers the points
// [c * chunkPoints, (c + 1) * chunkPoints) of the run and is always iterated the same way: from
// the framing's last point, with a random stream seeded by chunkSeed(job seed, c), after an
// unplotted warm-up. The workers take the next chunk from a shared counter, so a slow core
// never holds the run, and add their points to one shared image (SharedBands), so memory does
// not grow with the number of workers. As the image keeps integer counts and colour sums, the
// picture depends only on the seed and the chunks rendered, not on which worker took which
// chunk nor on how many workers there were. (Small images are accumulated per worker instead and
// added up at the end: see privateImages.)
//
// The pseudo-density and the Julia point stack are steered by the image an orbit has drawn so
// far: they keep one orbit on one worker (the stream of the first chunk of the range, continued
// through every point), so that their picture does not depend on the worker count either.
//
// For renders spread over several processes: start(first, end) renders only the chunks
// [first, end) of the job's points, and accumulation() gives, once the workers have ended, the
// image whose cells (ImageDensity::cells: counts and colour sums) can be exported as plain arrays
// and reduced with ImageDensity::mergeCells before finish() converts them.
class Renderer {
public:
    static constexpr int chunkPoints = 1 << 17;
    // Points per iterate call of the single orbit, between two looks at a stop request.
    static constexpr int batch = 100000;

    explicit Renderer(const RenderJob& job);
    // Renders through view from the point start instead of framing the attractor: the frames
    // of an animation, framed once for all of them. Every chunk begins its stream afresh, so
    // two renders of one job through one view give the same image.
    Renderer(const RenderJob& job, const Projection& view, const PointIterator& start);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Frames the attractor and starts the workers on the job's chunks: every chunk, or for a job
    // that names its workers within a larger run (RenderJob::firstWorker, allWorkers) the chunks
    // of those workers (workerChunks).
    void start();
    // The same for the chunks [first, end) only (clamped to the job's chunks).
    void start(std::int64_t first, std::int64_t end);
    // True once every worker has finished; waits at most timeout for that.
    bool waitFor(std::chrono::milliseconds timeout);
    void stop();
    std::int64_t plotted() const { return done.load(std::memory_order_relaxed); }
    // The framing found infinite or empty bounds: the picture will show nothing.
    bool framingFailed() const;
    // After the workers ended: the true-density image they accumulated, its grey levels and
    // colours not yet converted; null for a pseudo-density render.
    ImageDensity* accumulation();
    // The image, converted to grey levels and colours; null when stopped.
    std::unique_ptr<Image> finish();
    // The hits and colours, not yet converted (true density only); null when stopped.
    std::unique_ptr<ImageDensity> merged();
    // The point the chunks start from, where the framing ended.
    const PointIterator& startPoint() const { return origin; }
    const Projection* view() const { return projection.get(); }

    // The chunks of a run of points, and the points of chunk c.
    static std::int64_t chunks(std::int64_t points);
    static int chunkSize(std::int64_t points, std::int64_t chunk);
    // The seed of the random stream of chunk c of a run seeded with seed.
    static std::uint64_t chunkSeed(std::uint64_t seed, std::int64_t chunk);
    // The first chunk of global worker k of a run of workers, which are given consecutive
    // chunks in an even split (the remainder to the first workers); k = workers gives the end.
    static std::int64_t workerChunks(std::int64_t points, int workers, int worker);
    // Whether the job's points can be shared by several workers.
    static bool parallel(const RenderJob& job);
    // Whether the workers accumulate into images of their own, merged at the end, rather than
    // into the shared one: when those images take little memory, at most the job's
    // privateImageBytes in all. A small image is then held in each core's cache instead of
    // travelling between the cores at every flush; a large one misses the caches either way
    // and is shared.
    static bool privateImages(const RenderJob& job);
    static std::uint64_t cellBytes(const RenderJob& job);

private:
    void work(int worker);
    void workOneOrbit();
    template <bool Colour> void workChunks(int worker);
    template <class Sink> void iterateChunks(Sink& sink);
    void allocateBuffers();
    void convert();
    void finished();
    void join();

    RenderJob job;
    Framing framing;
    std::unique_ptr<Projection> projection;
    bool framed = false;
    PointIterator origin;
    std::unique_ptr<Image> image;
    std::unique_ptr<class SharedBands> bands;
    std::vector<CellBuffer> buffers; // of workers 1.., when private
    std::vector<std::thread> threads;
    std::int64_t firstChunk = 0, endChunk = 0;
    std::atomic<std::int64_t> nextChunk{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stopping{false};
    int running = 0;
    std::mutex mutex;
    std::condition_variable allFinished;
};
