#include "ColorLookup.h"
#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "Random.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Points spread like an attractor: most of them in a few dense regions of an 800 x 600
// image, with colour coordinates wandering over the whole map.
struct PointSample {
    std::vector<int> x, y;
    std::vector<float> t;
    PointSample() {
        Random::seed(5);
        float px = 400, py = 300, pt = 0.5f;
        for (int i = 0; i < 1 << 16; ++i) {
            const int corner = static_cast<int>(Random::next() % 3);
            px = (px + corner * 400) / 2;
            py = (py + (corner == 1 ? 600 : 0)) / 2;
            pt = (pt + corner * 0.5f) / 2;
            x.push_back(static_cast<int>(px));
            y.push_back(static_cast<int>(py));
            t.push_back(pt);
        }
    }
};

const PointSample& sample() {
    static const PointSample points;
    return points;
}

// addPoint and addColor through the concrete type, as the iteration loops call them.
template <class Target> void addPoints(benchmark::State& state, bool color, int map) {
    Image::setColorMap(map);
    Target image(800, 600, color);
    const PointSample& points = sample();
    const size_t mask = points.x.size() - 1;
    size_t i = 0;
    for (auto _ : state) {
        const int x = points.x[i], y = points.y[i];
        image.addPoint(x, y);
        image.addColor(x, y, points.t[i]);
        i = (i + 1) & mask;
    }
    benchmark::DoNotOptimize(image.colors);
    state.SetItemsProcessed(state.iterations());
}

// The point's own work without the colour lookup: count and mix a fixed colour.
void BM_DensityMixFixedColour(benchmark::State& state) {
    ImageDensity image(800, 600, true);
    const PointSample& points = sample();
    const size_t mask = points.x.size() - 1;
    size_t i = 0;
    for (auto _ : state) {
        const int x = points.x[i], y = points.y[i];
        image.addPoint(x, y);
        image.mixColor(x + y * 800, 0.25f, 0.5f, points.t[i]);
        i = (i + 1) & mask;
    }
    benchmark::DoNotOptimize(image.colors);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DensityMixFixedColour);

// The colour lookup alone: through the grid, and by the search from the first stop.
void BM_Lookup(benchmark::State& state, int map, bool grid) {
    Image::setColorMap(map);
    const PointSample& points = sample();
    const size_t mask = points.t.size() - 1;
    size_t i = 0;
    float r, g, b;
    for (auto _ : state) {
        if (grid)
            Image::lookupColor(points.t[i], r, g, b);
        else
            ColorLookup::search(colorMap, points.t[i], r, g, b);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(g);
        benchmark::DoNotOptimize(b);
        i = (i + 1) & mask;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Density(benchmark::State& state, bool color, int map) {
    addPoints<ImageDensity>(state, color, map);
}
void BM_PseudoDensity(benchmark::State& state, bool color, int map) {
    addPoints<ImagePseudoDensity>(state, color, map);
}

BENCHMARK_CAPTURE(BM_Density, grey, false, -1);
BENCHMARK_CAPTURE(BM_Density, fast, true, -1);
BENCHMARK_CAPTURE(BM_Density, autumn, true, 0);
BENCHMARK_CAPTURE(BM_Density, rich, true, 5);
BENCHMARK_CAPTURE(BM_PseudoDensity, grey, false, -1);
BENCHMARK_CAPTURE(BM_PseudoDensity, rich, true, 5);
BENCHMARK_CAPTURE(BM_Lookup, gridFast, -1, true);
BENCHMARK_CAPTURE(BM_Lookup, searchFast, -1, false);
BENCHMARK_CAPTURE(BM_Lookup, gridAutumn, 0, true);
BENCHMARK_CAPTURE(BM_Lookup, searchAutumn, 0, false);
BENCHMARK_CAPTURE(BM_Lookup, gridRich, 5, true);
BENCHMARK_CAPTURE(BM_Lookup, searchRich, 5, false);

} // namespace
