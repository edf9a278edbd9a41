// Text import and brainstorming put every new shape at the first free place of the canvas. These
// benchmarks fill the canvas that way, shape after shape, until no place is left, and report the
// last placement (the one that finds the canvas full and so searches every row) and the slowest
// one of a run, beside the time of the whole run. Single placements are timed in the thread's
// CPU time: on a busy machine a wall clock around a fraction of a millisecond mostly measures
// the moments the process was not running.
#include <algorithm>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/FreePlace.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

double ThreadMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The shape kinds of the text import, by their choice number, with their creation points in
// device-independent pixels.
Shape* CreateImported(VorlentCanvas* canvas, int choice)
{
    switch (choice) {
    case 1:
        return canvas->model->AddHexagon(canvas->FromDIP(wxPoint(50, 150)));
    case 2:
        return canvas->model->AddFlatHexagon(canvas->FromDIP(wxPoint(50, 100)));
    case 3:
        return canvas->model->AddRectangle(canvas->FromDIP(wxPoint(50, 100)), 0);
    case 4:
        return canvas->model->AddRectangle(canvas->FromDIP(wxPoint(50, 100)), 2);
    default:
        return canvas->model->AddCircle(canvas->FromDIP(wxPoint(50, 100)));
    }
}

// The plain row scan over what the canvas search collects, for comparison.
wxPoint ScanCanvas(VorlentCanvas* canvas, const wxSize& size, Shape* excluded)
{
    std::vector<wxRect> occupied;
    for (Shape* s : canvas->model->shapes)
        if (s != excluded)
            occupied.push_back(s->rect);
    for (Cluster* c : canvas->model->clusters)
        if (c != excluded)
            occupied.push_back(c->rect);
    wxSize area = canvas->model->placementArea;
    area.IncTo(canvas->GetClientSize());
    return FindFreePlaceScan(occupied, area, size);
}

wxPoint QuickCanvas(VorlentCanvas* canvas, const wxSize& size, Shape* excluded)
{
    return FindFreePlace(*canvas->model, size, excluded);
}

struct Fill {
    int placed = 0;
    double lastMs = 0;
    double worstMs = 0;
};

// One import run on an empty canvas: each shape is made at its creation point and moved by
// (x + w / 2, y) from there, as the import does, until no free place is found.
template <typename Search> Fill FillLikeImport(VorlentCanvas* canvas, int choice, Search search)
{
    Fill fill;
    for (;;) {
        Shape* s = CreateImported(canvas, choice);
        const wxSize size = s->rect.GetSize();
        const double start = ThreadMs();
        const wxPoint place = search(canvas, size, s);
        if (place != wxPoint(-1, -1))
            s->MoveBy(wxPoint(place.x + size.x / 2, place.y));
        const double ms = ThreadMs() - start;
        fill.lastMs = ms;
        fill.worstMs = std::max(fill.worstMs, ms);
        if (place == wxPoint(-1, -1))
            return fill;
        ++fill.placed;
    }
}

// The shared bench canvas scrolls over more than a model has; these benchmarks set the area
// they fill (the program's own is 2000 x 2000) and put the old one back.
class CanvasArea {
public:
    CanvasArea(VorlentCanvas* target, int side)
        : canvas(target), old(target->GetVirtualSize()), oldPlacement(target->model->placementArea)
    {
        canvas->SetVirtualSize(canvas->FromDIP(wxSize(side, side)));
        canvas->model->placementArea = canvas->FromDIP(wxSize(side, side));
    }
    ~CanvasArea()
    {
        canvas->SetVirtualSize(old);
        canvas->model->placementArea = oldPlacement;
    }

private:
    VorlentCanvas* canvas;
    wxSize old;
    wxSize oldPlacement;
};

template <typename Search> void RunFill(benchmark::State& state, Search search)
{
    VorlentCanvas* canvas = BenchCanvas();
    ClearModel(canvas->model.get());
    const int choice = static_cast<int>(state.range(0));
    const CanvasArea area(canvas, static_cast<int>(state.range(1)));
    double last = 0, worst = 0;
    int placed = 0;
    for (auto _ : state) {
        const Fill fill = FillLikeImport(canvas, choice, search);
        state.PauseTiming();
        last += fill.lastMs;
        worst += fill.worstMs;
        placed = fill.placed;
        ClearModel(canvas->model.get());
        state.ResumeTiming();
    }
    state.counters["shapes"] = placed;
    state.counters["last_ms"] = benchmark::Counter(last, benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = benchmark::Counter(worst, benchmark::Counter::kAvgIterations);
    static const char* kinds[] = {"",           "pointy hexagons",    "flat hexagons",
                                  "rectangles", "rounded rectangles", "circles"};
    state.SetLabel(kinds[std::clamp(choice, 1, 5)]);
}

void BM_ImportFillsCanvas_Quick(benchmark::State& state)
{
    RunFill(state, QuickCanvas);
}
void BM_ImportFillsCanvas_Scan(benchmark::State& state)
{
    RunFill(state, ScanCanvas);
}

// Small shapes packed tightly (each exactly at the place found) make thousands of shapes on the
// same canvas: the case that shows how the search grows with the model.
void BM_DenseFill40x30_Quick(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    ClearModel(canvas->model.get());
    const CanvasArea area(canvas, 2000);
    const wxSize size(40, 30);
    double last = 0, worst = 0;
    int placed = 0;
    for (auto _ : state) {
        Fill fill;
        for (;;) {
            Shape* s = canvas->model->AddRectangle(wxPoint(0, 0), 0);
            s->rect.SetSize(size);
            const double start = ThreadMs();
            const wxPoint place = FindFreePlace(*canvas->model, size, s);
            if (place != wxPoint(-1, -1))
                s->MoveBy(place - s->rect.GetPosition());
            const double ms = ThreadMs() - start;
            fill.lastMs = ms;
            fill.worstMs = std::max(fill.worstMs, ms);
            if (place == wxPoint(-1, -1))
                break;
            ++fill.placed;
        }
        state.PauseTiming();
        last += fill.lastMs;
        worst += fill.worstMs;
        placed = fill.placed;
        ClearModel(canvas->model.get());
        state.ResumeTiming();
    }
    state.counters["shapes"] = placed;
    state.counters["last_ms"] = benchmark::Counter(last, benchmark::Counter::kAvgIterations);
    state.counters["worst_ms"] = benchmark::Counter(worst, benchmark::Counter::kAvgIterations);
}

// The reference scan asked once on that full canvas: what every late placement would cost
// without the quick search.
void BM_DenseFull40x30_ScanOnce(benchmark::State& state)
{
    std::vector<wxRect> occupied;
    const wxSize area(2000, 2000), size(40, 30);
    for (;;) {
        const wxPoint place = FindFreePlaceIn(occupied, area, size);
        if (place == wxPoint(-1, -1))
            break;
        occupied.emplace_back(place, size);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFreePlaceScan(occupied, area, size));
    state.counters["shapes"] = static_cast<double>(occupied.size());
}

} // namespace

// Arguments: the shape choice of the import (1 to 5), and the side of the scrollable area. The
// program's canvas is 2000 wide; 12000 fills it with some thousands of shapes, too many for the
// plain scan to be run at all.
BENCHMARK(BM_ImportFillsCanvas_Quick)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {2000, 12000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFillsCanvas_Scan)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {2000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseFill40x30_Quick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseFull40x30_ScanOnce)->Unit(benchmark::kMillisecond)->Iterations(3);
