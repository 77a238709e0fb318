#pragma once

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

// Renders a skeleton headless. The attractor is framed on the calling thread; then each worker
// iterates its own point with its own random stream into its own density image, and the images
// are merged at the end (counts summed, colours the hit-weighted mean), so no lock is taken
// while points are plotted. Workers poll for a stop request between batches.
class Renderer {
public:
    static constexpr int batch = 100000;

    explicit Renderer(const RenderJob& job);
    // Renders through view from the point start instead of framing the attractor: the frames
    // of an animation, framed once for all of them. Every worker begins its stream afresh, so
    // two renders of one job through one view give the same image.
    Renderer(const RenderJob& job, const Projection& view, const PointIterator& start);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Seeds the random source, frames the attractor and starts the workers.
    void start();
    // True once every worker has finished; waits at most timeout for that.
    bool waitFor(std::chrono::milliseconds timeout);
    void stop();
    std::int64_t plotted() const { return done.load(std::memory_order_relaxed); }
    // The framing found infinite or empty bounds: the picture will show nothing.
    bool framingFailed() const;
    // The merged image, converted to grey levels and colours; null when stopped.
    std::unique_ptr<Image> finish();
    // The merged hits and colours, not yet converted (true density only); null when stopped.
    std::unique_ptr<ImageDensity> merged();
    // The point the workers start from, where the framing ended.
    const PointIterator& startPoint() const { return origin; }
    const Projection* view() const { return projection.get(); }

    static std::uint64_t workerSeed(std::uint64_t seed, int worker);
    // The points of worker k: an even split, the remainder going to the first workers.
    static std::int64_t share(std::int64_t points, int workers, int worker);

private:
    void work(int worker);
    std::unique_ptr<Image> newImage() const;
    void join();

    RenderJob job;
    Framing framing;
    std::unique_ptr<Projection> projection;
    bool framed = false;
    PointIterator origin;
    std::vector<std::unique_ptr<Image>> images;
    std::vector<std::thread> threads;
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> stopping{false};
    int running = 0;
    std::mutex mutex;
    std::condition_variable finished;
};
