// Hit testing runs on every mouse move: FindShapeAt over a large model.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Shape.h"

static void BM_FindShapeAt(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    // The worst case: a point on empty space makes every list be scanned to the end.
    const wxPoint empty(-500, -500);
    const wxPoint last = canvas->model->shapes.back()->GetCentre();
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas->FindShapeAt(empty));
        benchmark::DoNotOptimize(canvas->FindShapeAt(last));
    }
    state.SetLabel("2 lookups: empty space and the last shape");
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_FindShapeAt)->Arg(10000)->Unit(benchmark::kMicrosecond);
