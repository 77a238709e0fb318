#pragma once

#include "IterationSettings.h"
#include "PointIterator.h"
#include "Projection.h"
#include "Skeleton.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ImageDensity;
class SharedBands;

// Worker threads that iterate points into one true-density image for the engine's full-size
// calculations (the enlarged view, still renderings), so that they use every core. The event
// loop keeps its thread: it lets the workers run for a frame (run), during which they iterate
// chunks of chunkPoints points, each from the start point with its own random stream, and add
// them to the image through band buffers (SharedBands); when run returns, every worker has
// flushed its points and waits, so the image can be drawn and the toolkit's events handled
// without anything writing to it. The workers keep copies of the skeleton, the projection and
// the settings, so that commands run between frames cannot change what they read.
class FrameWorkers {
public:
    static constexpr int chunkPoints = 1 << 14;

    FrameWorkers(int workers, const Skeleton& skeleton, const Projection& projection,
                 ImageDensity& target, const IterationSettings& settings,
                 const PointIterator& start, std::uint64_t seed);
    ~FrameWorkers();
    FrameWorkers(const FrameWorkers&) = delete;
    FrameWorkers& operator=(const FrameWorkers&) = delete;

    // Lets the workers iterate for about the given milliseconds of wall-clock time (each at
    // least one chunk) and returns once they all wait again. Returns the points they added.
    std::int64_t run(int milliseconds);

    // Whether the engine can share a calculation in image among workers: a true-density image
    // of a system without a single-orbit rule (the Julia point stack), and more than one core.
    static bool suitable(const Image& image, SystemType type);
    static int cores();

private:
    void work(int worker);
    template <bool Colour> void plotChunks(int worker);

    Skeleton skeleton;
    Projection projection;
    IterationSettings settings;
    PointIterator start;
    std::uint64_t seed;
    ImageDensity& target;
    std::unique_ptr<SharedBands> bands;
    std::vector<std::thread> threads;
    std::atomic<std::int64_t> nextChunk{0};
    std::atomic<bool> running{false};
    bool stopping = false;
    int generation = 0;
    int parked = 0;
    std::uint32_t maxHits = 0; // the largest count the workers wrote
    std::mutex mutex;
    std::condition_variable changed;
};
