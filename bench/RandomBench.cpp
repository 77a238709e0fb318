/*
 * Times single Random::next calls from a fixed seed.
 */
#include "Random.h"

#include <benchmark/benchmark.h>

static void BM_RandomNext(benchmark::State& state) {
    Random::seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random::next());
}
BENCHMARK(BM_RandomNext);
