#include "ImageDensity.h"
#include "ImagePseudoDensity.h"
#include "PointIterator.h"
#include "Projection.h"
#include "Skeleton.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int pointsPerCall = 100000;

// PointIterator::iterate of the dragon into an 800 x 600 image, in calls of 100000 points as
// torva-render makes them; the rate is reported as items (points) per second.
template <class Target> void iterateDragon(benchmark::State& state, bool color) {
    Random::seed(1);
    Skeleton skeleton;
    PointIterator point;
    Framing framing = point.frame(skeleton, 100000);
    Projection projection(framing, 800, 600, skeleton, 1);
    Target image(800, 600, color);
    const IterationSettings settings = IterationSettings::current();
    for (auto _ : state) {
        point.iterate(skeleton, projection, image, pointsPerCall, settings);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pointsPerCall);
}

void BM_IterateDensityGrey(benchmark::State& state) {
    iterateDragon<ImageDensity>(state, false);
}
void BM_IterateDensityColour(benchmark::State& state) {
    iterateDragon<ImageDensity>(state, true);
}
void BM_IteratePseudoGrey(benchmark::State& state) {
    iterateDragon<ImagePseudoDensity>(state, false);
}

} // namespace

BENCHMARK(BM_IterateDensityGrey);
BENCHMARK(BM_IterateDensityColour);
BENCHMARK(BM_IteratePseudoGrey);
