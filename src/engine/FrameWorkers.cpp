/*
 * Keeps a set of threads that plot into one image in frames. run() starts a frame by raising
 * generation, and the workers take chunks until running is cleared, flush their points and count
 * themselves parked, which run() waits for. The condition variable serves both directions, so it
 * is signalled with notify_all.
 */
#include "FrameWorkers.h"

#include "BandedSink.h"
#include "ImageDensity.h"
#include "PointIteratorLoop.h"
#include "Random.h"

#include <algorithm>
#include <chrono>

FrameWorkers::FrameWorkers(int workers, const Skeleton& skeleton, const Projection& projection,
                           ImageDensity& target, const IterationSettings& settings,
                           const PointIterator& start, std::uint64_t seed)
    : skeleton(skeleton), projection(projection), settings(settings), start(start), seed(seed),
      target(target), bands(std::make_unique<SharedBands>(target)) {
    for (int k = 0; k < workers; ++k)
        threads.emplace_back(&FrameWorkers::work, this, k);
}

FrameWorkers::~FrameWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the lock, so that a worker about to wait cannot miss the wake-up.
        stopping = true;
        running.store(false);
    }
    changed.notify_all();
    for (std::thread& t : threads)
        t.join();
}

bool FrameWorkers::suitable(const Image& image, SystemType type) {
    const bool shared = type == SystemType::linear || type == SystemType::sinusoidal ||
                        type == SystemType::formula;
    return shared && dynamic_cast<const ImageDensity*>(&image) && cores() > 1;
}

int FrameWorkers::cores() {
    // The library may answer 0 when it cannot tell; that counts as one core, which makes
    // suitable() false.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

std::int64_t FrameWorkers::run(int milliseconds) {
    const std::int64_t before = nextChunk.load();
    {
        std::lock_guard<std::mutex> lock(mutex);
        // parked must be zeroed before any worker can see the new generation, or early finishers
        // would be lost from the count.
        parked = 0;
        ++generation;
        running.store(true);
    }
    changed.notify_all();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0));
    std::unique_lock<std::mutex> lock(mutex);
    running.store(false);
    // Waiting releases the mutex so workers can park. The frame outlasts the sleep by the chunks
    // still in progress and the flushes.
    changed.wait(lock, [this] { return parked == static_cast<int>(threads.size()); });
    target.maxHits = std::max(target.maxHits, static_cast<int>(maxHits));
    // Chunk counter 10 before and 13 after means 3 * 16384 = 49152 points.
    return (nextChunk.load() - before) * chunkPoints;
}

void FrameWorkers::work(int worker) {
    if (target.color)
        plotChunks<true>(worker);
    else
        plotChunks<false>(worker);
}

// Each frame: wait for run to start it, iterate chunks while it lasts (at least one), flush,
// report parked.
template <bool Colour> void FrameWorkers::plotChunks(int) {
    BandedSink<Colour> sink(*bands, settings.colours);
    int seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // seen keeps a parked worker from plotting the same frame twice.
            changed.wait(lock, [&] { return generation != seen || stopping; });
            if (stopping)
                return;
            seen = generation;
        }
        do {
            const std::int64_t c = nextChunk.fetch_add(1);
            // The stream depends on the seed and chunk number, not on which worker takes the
            // chunk.
            RandomStream random(RandomStream::derivedSeed(seed, c));
            Projection view = projection;
            PointIterator point = start;
            point.warmUp(skeleton, PointIterator::restartWarmUp, settings.system, random);
            point.iterateWith(skeleton, view, sink, chunkPoints, settings, random);
        } while (running.load(std::memory_order_relaxed));
        sink.flushAll();
        {
            std::lock_guard<std::mutex> lock(mutex);
            maxHits = std::max(maxHits, sink.maxHits);
            ++parked;
        }
        changed.notify_all();
    }
}
