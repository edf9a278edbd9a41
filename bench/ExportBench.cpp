// Batch export of the grid model (labelled boxes, one in ten a hexagon, half as many straight
// arrows, gradient fill) to PNG and SVG, encoded into memory and thrown away: the drawing and the
// encoding, without the program's start and the disk. bench/export_vs_graphviz.sh times the
// whole program against Graphviz.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelPicture.h"

namespace {

void Export(benchmark::State& state, bool svg)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateGridModel(canvas->model.get(), static_cast<int>(state.range(0)));
    const PictureLayout layout = WholeModelLayout(canvas->model.get(), 1.0, 20);
    size_t bytes = 0;
    const PictureSink count = [&bytes](const void*, size_t size) {
        bytes += size;
        return true;
    };
    wxString reason;
    for (auto _ : state) {
        bytes = 0;
        const bool ok =
            svg ? WriteVectorPicture(*canvas->model, layout, VectorFormat::Svg, count, reason)
                : WritePng(*canvas->model, layout, count, reason);
        if (!ok)
            state.SkipWithError(reason.utf8_str());
    }
    state.counters["width"] = layout.size.x;
    state.counters["height"] = layout.size.y;
    state.counters["MB"] = bytes / 1e6;
    ClearModel(canvas->model.get());
}

void BM_ExportPng(benchmark::State& state)
{
    Export(state, false);
}
void BM_ExportSvg(benchmark::State& state)
{
    Export(state, true);
}

} // namespace

BENCHMARK(BM_ExportPng)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportSvg)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
