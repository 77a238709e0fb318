/*
 * Measures the point rate of PointIterator::iterate on an ImageDensity across a set of cases. Each
 * case goes through runLoop, which sets the global system type, builds and frames a skeleton,
 * derives the projection and takes the iteration settings before the timed loop, so none of that
 * setup counts in the rate. The system type is shared by the whole program, so it is put back once
 * the loop ends.
 */
#include "ImageDensity.h"
#include "PointIterator.h"
#include "Projection.h"
#include "Skeleton.h"
#include "SystemType.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The plotting loop on the cases that cost differently per point: grey and colour, the general
// frame on, 2 / 16 / 64 maps, and the four system types. Rates are points per second.
namespace {

constexpr int pointsPerCall = 100000;

// With maps at 2 the named dragon is used; another count gives a randomized skeleton of that size.
// frame replaces function 0, the general frame.
struct LoopCase {
    int maps;
    bool color;
    bool frame;
    SystemType type;
};

Skeleton skeletonFor(const LoopCase& c) {
    // Reseeding here gives a case the same random maps whichever cases ran before it.
    Random::seed(7);
    if (c.maps == 2)
        return Skeleton("dragon");
    Skeleton s(c.maps);
    s.randomize();
    return s;
}

void runLoop(benchmark::State& state, LoopCase c) {
    SystemType saved = systemType;
    systemType = c.type;
    Skeleton skeleton = skeletonFor(c);
    // Must happen before framing, so that the framing and the projection are computed from the
    // replaced general frame.
    if (c.frame)
        skeleton.functions[0] = Function(0.8f, 0.3f, -0.3f, 0.8f, 0.05f, -0.02f);
    PointIterator point;
    Framing framing = point.frame(skeleton, 100000);
    Projection projection(framing, 800, 600, skeleton, 1);
    ImageDensity image(800, 600, c.color);
    const IterationSettings settings = IterationSettings::current();
    for (auto _ : state) {
        point.iterate(skeleton, projection, image, pointsPerCall, settings);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * pointsPerCall);
    systemType = saved;
}

constexpr SystemType linear = SystemType::linear;

} // namespace

BENCHMARK_CAPTURE(runLoop, grey_2maps, LoopCase{2, false, false, linear});
BENCHMARK_CAPTURE(runLoop, colour_2maps, LoopCase{2, true, false, linear});
BENCHMARK_CAPTURE(runLoop, grey_2maps_frame, LoopCase{2, false, true, linear});
BENCHMARK_CAPTURE(runLoop, colour_2maps_frame, LoopCase{2, true, true, linear});
BENCHMARK_CAPTURE(runLoop, grey_16maps, LoopCase{16, false, false, linear});
BENCHMARK_CAPTURE(runLoop, colour_16maps, LoopCase{16, true, false, linear});
BENCHMARK_CAPTURE(runLoop, grey_64maps, LoopCase{64, false, false, linear});
BENCHMARK_CAPTURE(runLoop, colour_64maps, LoopCase{64, true, false, linear});
// The system type cases keep the two-map dragon, so they differ from grey_2maps in the type alone.
BENCHMARK_CAPTURE(runLoop, grey_sinusoidal, LoopCase{2, false, false, SystemType::sinusoidal});
BENCHMARK_CAPTURE(runLoop, grey_julia, LoopCase{2, false, false, SystemType::juliaLinear});
BENCHMARK_CAPTURE(runLoop, grey_formula, LoopCase{2, false, false, SystemType::formula});
BENCHMARK_CAPTURE(runLoop, colour_formula, LoopCase{2, true, false, SystemType::formula});
