#include "FormulaMap.h"

#include <benchmark/benchmark.h>

// One step of the formula system with the program's default formulas, as the chaos game
// applies it to every point: two tree evaluations and the point update.
static void BM_FormulaMapApply(benchmark::State& state) {
    const FormulaMap map("+ * y y2 yc", "+ cos * x x1 + xc sin + * x x2 * y y1",
                         "x y x1 y1 x2 y2 xc yc");
    float values[8] = {0.0f, 0.0f, 0.5f, 0.5f, -0.5f, 0.5f, 0.0f, 0.0f};
    float x = 0.1f;
    float y = 0.2f;
    for (auto _ : state) {
        map.apply(x, y, values);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_FormulaMapApply);
