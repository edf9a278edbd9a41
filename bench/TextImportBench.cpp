// Importing a text file of 10,000 lines into an empty model, each shape placed by the free-place
// search. The import as built places each shape with BatchPlacer; the whole-canvas variant asks
// the canvas's own search for every shape, as the import first did, and gives up (leaving the
// shape at its creation point) once the canvas of 2000 x 2000 is full. Single placements are
// timed in the thread's CPU time, the whole import by the benchmark's clock.
#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/TextImport.h"
#include "shapes/Shape.h"

namespace {

double ThreadMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// An empty model with the scrollable size the program gives a new one.
VorlentCanvas* EmptyModel()
{
    VorlentCanvas* canvas = BenchCanvas();
    ClearModel(canvas->model.get());
    canvas->SetVirtualSize(canvas->FromDIP(wxSize(2000, 2000)));
    return canvas;
}

const char* KindName(int choice)
{
    static const char* kinds[] = {"",           "pointy hexagons",    "flat hexagons",
                                  "rectangles", "rounded rectangles", "circles"};
    return kinds[std::clamp(choice, 1, 5)];
}

template <typename PlaceOne> void RunImport(benchmark::State& state, PlaceOne placeOne)
{
    const int choice = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    double worst = 0;
    int placed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        VorlentCanvas* canvas = EmptyModel();
        const wxPoint creation = canvas->FromDIP(CreationPoint(choice));
        double runWorst = 0;
        placed = 0;
        state.ResumeTiming();
        placeOne(canvas, nullptr); // a new batch starts
        for (int i = 0; i < lines; ++i) {
            Shape* s = AddShapeOfChoice(canvas->model.get(), choice, creation);
            const double start = ThreadMs();
            placed += placeOne(canvas, s) ? 1 : 0;
            runWorst = std::max(runWorst, ThreadMs() - start);
            s->text = "An idea of a few words";
        }
        state.PauseTiming();
        worst += runWorst;
        ClearModel(canvas->model.get());
        state.ResumeTiming();
    }
    state.counters["placed"] = placed;
    state.counters["worst_ms"] = benchmark::Counter(worst, benchmark::Counter::kAvgIterations);
    state.SetLabel(KindName(choice));
}

void BM_TextImport_BatchPlacer(benchmark::State& state)
{
    std::unique_ptr<BatchPlacer> placer;
    RunImport(state, [&](VorlentCanvas* canvas, Shape* s) {
        if (!s) {
            placer = std::make_unique<BatchPlacer>(canvas->model.get());
            return false;
        }
        return placer->Place(s);
    });
}

void BM_TextImport_WholeCanvasSearch(benchmark::State& state)
{
    RunImport(state, [](VorlentCanvas* canvas, Shape* s) {
        if (!s)
            return false;
        const wxSize size = s->rect.GetSize();
        const wxPoint place = FindFreePlace(*canvas->model, size, s);
        if (place == wxPoint(-1, -1))
            return false;
        s->MoveBy(wxPoint(place.x + size.x / 2, place.y));
        return true;
    });
}

// The operation as the command runs it: undo snapshot, shapes, texts, placement.
void BM_AddShapesFromLines(benchmark::State& state)
{
    const int choice = static_cast<int>(state.range(0));
    const std::vector<wxString> lines(static_cast<size_t>(state.range(1)),
                                      "An idea of a few words");
    for (auto _ : state) {
        state.PauseTiming();
        VorlentCanvas* canvas = EmptyModel();
        state.ResumeTiming();
        AddShapesFromLines(canvas->model.get(), lines, choice, false);
        state.PauseTiming();
        ClearModel(canvas->model.get());
        state.ResumeTiming();
    }
    state.SetLabel(KindName(choice));
}

// The whole import of a file's bytes: decoding, splitting into lines, shapes and placement.
void BM_ImportTextFile(benchmark::State& state)
{
    std::string bytes;
    for (int i = 0; i < state.range(0); ++i)
        bytes += "Id\xC3\xA9"
                 "e number " +
                 std::to_string(i) + " of the list\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        VorlentCanvas* canvas = EmptyModel();
        state.ResumeTiming();
        std::vector<wxString> lines;
        DecodeTextLines(bytes, lines);
        AddShapesFromLines(canvas->model.get(), lines, ChoicePointyHexagon, false);
        state.PauseTiming();
        ClearModel(canvas->model.get());
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

} // namespace

BENCHMARK(BM_ImportTextFile)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextImport_BatchPlacer)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {10000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextImport_WholeCanvasSearch)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {10000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK(BM_AddShapesFromLines)->ArgsProduct({{1, 5}, {10000}})->Unit(benchmark::kMillisecond);
