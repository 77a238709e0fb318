#include "Renderer.h"

#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "Projection.h"
#include "Random.h"

#include <algorithm>
#include <cmath>

Renderer::Renderer(const RenderJob& job) : job(job) {
    if (!this->job.trueDensity || this->job.workers < 1)
        this->job.workers = 1;
}

Renderer::Renderer(const RenderJob& job, const Projection& view, const PointIterator& start)
    : Renderer(job) {
    projection = std::make_unique<Projection>(view);
    origin = start;
    framed = true;
}

Renderer::~Renderer() {
    stop();
    join();
}

std::uint64_t Renderer::workerSeed(std::uint64_t seed, int worker) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(worker + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::int64_t Renderer::share(std::int64_t points, int workers, int worker) {
    return points / workers + (worker < points % workers ? 1 : 0);
}

std::unique_ptr<Image> Renderer::newImage() const {
    if (job.trueDensity)
        return std::make_unique<ImageDensity>(job.width, job.height, job.color);
    return std::make_unique<ImagePseudoDensity>(job.width, job.height, job.color);
}

void Renderer::start() {
    if (!framed) {
        RandomStream random(job.seed);
        framing = origin.frame(job.skeleton, job.pointsForFraming, job.settings.system, random);
        projection = std::make_unique<Projection>(framing, job.width, job.height, job.skeleton, 1);
    }
    for (int k = 0; k < job.workers; ++k)
        images.push_back(newImage());
    running = job.workers;
    for (int k = 0; k < job.workers; ++k)
        threads.emplace_back(&Renderer::work, this, k);
}

// The workers share the skeleton and the settings; each keeps its own point, random stream and
// projection, whose Julia point stack belongs to one orbit.
void Renderer::work(int worker) {
    const int global = job.firstWorker + worker;
    const int all = job.allWorkers > 0 ? job.allWorkers : job.workers;
    RandomStream random(workerSeed(job.seed, global));
    const Skeleton& skeleton = job.skeleton;
    Projection view = *projection;
    PointIterator point = origin;
    Image& image = *images[worker];
    point.warmUp(skeleton, PointIterator::restartWarmUp, job.settings.system, random);
    for (std::int64_t left = share(job.points, all, global); left > 0;) {
        if (stopping.load(std::memory_order_relaxed))
            break;
        int count = static_cast<int>(std::min<std::int64_t>(left, batch));
        point.iterate(skeleton, view, image, count, job.settings, random);
        left -= count;
        done.fetch_add(count, std::memory_order_relaxed);
    }
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    finished.notify_all();
}

bool Renderer::waitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex);
    return finished.wait_for(lock, timeout, [this] { return running == 0; });
}

void Renderer::stop() {
    stopping.store(true);
}

void Renderer::join() {
    for (std::thread& t : threads)
        if (t.joinable())
            t.join();
    threads.clear();
}

bool Renderer::framingFailed() const {
    if (framed)
        return !projection || !std::isfinite(projection->scale);
    return framing.hasInfinity() || !std::isfinite(framing.width) ||
           !std::isfinite(framing.height) || framing.width < 0 || !projection ||
           !std::isfinite(projection->scale);
}

std::unique_ptr<Image> Renderer::finish() {
    join();
    if (stopping.load() || images.empty())
        return nullptr;
    std::unique_ptr<Image> result = std::move(images[0]);
    if (auto* sum = dynamic_cast<ImageDensity*>(result.get()))
        for (std::size_t k = 1; k < images.size(); ++k) {
            sum->merge(static_cast<const ImageDensity&>(*images[k]));
            images[k].reset();
        }
    images.clear();
    result->draw();
    return result;
}

std::unique_ptr<ImageDensity> Renderer::merged() {
    join();
    if (stopping.load() || images.empty() || !dynamic_cast<ImageDensity*>(images[0].get()))
        return nullptr;
    std::unique_ptr<ImageDensity> sum(static_cast<ImageDensity*>(images[0].release()));
    for (std::size_t k = 1; k < images.size(); ++k) {
        sum->merge(static_cast<const ImageDensity&>(*images[k]));
        images[k].reset();
    }
    images.clear();
    return sum;
}
