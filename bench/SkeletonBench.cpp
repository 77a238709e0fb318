/*
 * Measures the cost per point of a chaos-game step followed by its projection to a pixel. The
 * skeleton is framed first, because the projection is built from the framing, and the loop then
 * steps the same x, y and color variables. stepAndProject goes through step under a temporarily
 * changed global system type, while the stepAs variant names the type as a template argument and
 * draws from its own random stream.
 */
#include "Projection.h"
#include "Skeleton.h"
#include "SystemFormulas.h"

#include <benchmark/benchmark.h>

namespace {

// Frames the skeleton, then measures one chaos-game step and projection per iteration.
void stepAndProject(benchmark::State& state, Skeleton skeleton, SystemType type) {
    // Put back at the end, since BM_StepAsProjectSixteenMaps frames its skeleton without setting a
    // type itself.
    SystemType saved = systemType;
    systemType = type;
    Random::seed(1);
    float x = 0, y = 0, color = 0;
    Framing framing = skeleton.frame(16100, x, y, color);
    Projection projection(framing, 800, 600, skeleton, 1);
    for (auto _ : state) {
        skeleton.step(x, y, color);
        projection.project(x, y);
        // Marking both pixel coordinates as used keeps the compiler from dropping the projection.
        benchmark::DoNotOptimize(projection.pixelX);
        benchmark::DoNotOptimize(projection.pixelY);
    }
    state.SetItemsProcessed(state.iterations());
    systemType = saved;
}

void BM_StepProjectDragon(benchmark::State& state) {
    stepAndProject(state, Skeleton("dragon"), SystemType::linear);
}

void BM_StepProjectSixteenMaps(benchmark::State& state) {
    stepAndProject(state, Skeleton(16), SystemType::linear);
}

void BM_StepProjectFormulaDragon(benchmark::State& state) {
    stepAndProject(state, Skeleton("dragon"), SystemType::formula);
}

// The loop an engine writes once per run: the system type fixed outside the loop.
void BM_StepAsProjectSixteenMaps(benchmark::State& state) {
    // Same map count, framing points and image size as BM_StepProjectSixteenMaps, so the two rates
    // can be compared.
    Skeleton skeleton(16);
    Random::seed(1);
    float x = 0, y = 0, color = 0;
    Framing framing = skeleton.frame(16100, x, y, color);
    Projection projection(framing, 800, 600, skeleton, 1);
    RandomStream random(1);
    for (auto _ : state) {
        skeleton.stepAs<SystemType::linear>(x, y, color, random, systemFormulas);
        projection.project(x, y);
        benchmark::DoNotOptimize(projection.pixelX);
        benchmark::DoNotOptimize(projection.pixelY);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_StepProjectDragon);
BENCHMARK(BM_StepProjectSixteenMaps);
BENCHMARK(BM_StepAsProjectSixteenMaps);
BENCHMARK(BM_StepProjectFormulaDragon);
