#include "ColorLookup.h"
#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "Random.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Points spread like an attractor (a Sierpinski triangle over the image), with colour
// coordinates wandering over the whole map. The full-size image measures the per-point
// path with its memory traffic; the small one, whose buffers stay in the cache, its
// arithmetic alone.
struct PointSample {
    std::vector<int> x, y;
    std::vector<float> t;
    PointSample(int width, int height) {
        Random::seed(5);
        float px = 0.5f, py = 0.5f, pt = 0.5f;
        for (int i = 0; i < 1 << 16; ++i) {
            const int corner = static_cast<int>(Random::next() % 3);
            px = (px + corner * 0.5f) / 2;
            py = (py + (corner == 1 ? 1 : 0)) / 2;
            pt = (pt + corner * 0.5f) / 2;
            x.push_back(static_cast<int>(px * width));
            y.push_back(static_cast<int>(py * height));
            t.push_back(pt);
        }
    }
};

constexpr size_t sampleMask = (1 << 16) - 1;

// addPoint and addColor through the concrete type, as the iteration loops call them.
template <class Target>
void addPoints(benchmark::State& state, bool color, int map, int width, int height) {
    Image::setColorMap(map);
    Target image(width, height, color);
    const PointSample points(width, height);
    size_t i = 0;
    for (auto _ : state) {
        const int x = points.x[i], y = points.y[i];
        image.addPoint(x, y);
        image.addColor(x, y, points.t[i]);
        i = (i + 1) & sampleMask;
    }
    benchmark::DoNotOptimize(image.colors);
    state.SetItemsProcessed(state.iterations());
}

// The point's own work without the colour lookup: count and mix a fixed colour.
void BM_DensityFixedColour(benchmark::State& state, int width, int height) {
    ImageDensity image(width, height, true);
    const PointSample points(width, height);
    size_t i = 0;
    for (auto _ : state) {
        const int x = points.x[i], y = points.y[i];
        image.addPoint(x, y);
        image.mixColor(x + y * width, 0.25f, 0.5f, points.t[i]);
        i = (i + 1) & sampleMask;
    }
    benchmark::DoNotOptimize(image.colors);
    state.SetItemsProcessed(state.iterations());
}

// The colour lookup alone: through the shared lookup, and by the search from the first stop.
void BM_Lookup(benchmark::State& state, int map, bool shared) {
    Image::setColorMap(map);
    const PointSample points(800, 600);
    size_t i = 0;
    float r, g, b;
    for (auto _ : state) {
        if (shared)
            Image::lookupColor(points.t[i], r, g, b);
        else
            ColorLookup::search(colorMap, points.t[i], r, g, b);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(b);
        i = (i + 1) & sampleMask;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Density(benchmark::State& state, bool color, int map, int width, int height) {
    addPoints<ImageDensity>(state, color, map, width, height);
}

void BM_PseudoDensity(benchmark::State& state, bool color, int map, int width, int height) {
    addPoints<ImagePseudoDensity>(state, color, map, width, height);
}

BENCHMARK_CAPTURE(BM_DensityFixedColour, full, 800, 600);
BENCHMARK_CAPTURE(BM_DensityFixedColour, small, 160, 120);
BENCHMARK_CAPTURE(BM_Density, grey, false, -1, 800, 600);
BENCHMARK_CAPTURE(BM_Density, fast, true, -1, 800, 600);
BENCHMARK_CAPTURE(BM_Density, autumn, true, 0, 800, 600);
BENCHMARK_CAPTURE(BM_Density, rich, true, 5, 800, 600);
BENCHMARK_CAPTURE(BM_Density, smallFast, true, -1, 160, 120);
BENCHMARK_CAPTURE(BM_Density, smallAutumn, true, 0, 160, 120);
BENCHMARK_CAPTURE(BM_Density, smallRich, true, 5, 160, 120);
BENCHMARK_CAPTURE(BM_PseudoDensity, grey, false, -1, 800, 600);
BENCHMARK_CAPTURE(BM_PseudoDensity, rich, true, 5, 800, 600);
BENCHMARK_CAPTURE(BM_Lookup, fast, -1, true);
BENCHMARK_CAPTURE(BM_Lookup, searchFast, -1, false);
BENCHMARK_CAPTURE(BM_Lookup, autumn, 0, true);
BENCHMARK_CAPTURE(BM_Lookup, searchAutumn, 0, false);
BENCHMARK_CAPTURE(BM_Lookup, rich, 5, true);
BENCHMARK_CAPTURE(BM_Lookup, searchRich, 5, false);

} // namespace
