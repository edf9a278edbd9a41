// Undo history on a large model: SaveUndoState runs on every mouse release, so recording (or
// finding that nothing changed) must fit well inside one frame, and so must an Undo. The
// history's memory is compared with the model's own, both counted by the allocator.
#include <malloc.h>

#include <iterator>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Shape.h"

namespace {

size_t AllocatedBytes()
{
    return mallinfo2().uordblks;
}

// One small edit, alternating so that every record sees a model different from the last one.
void Nudge(VorlentCanvas* canvas, int i)
{
    canvas->model->shapes.front()->MoveBy(wxPoint(i % 2 ? -1 : 1, 0));
}

} // namespace

// A release after a real edit: compare with the last state, then copy the whole model.
static void BM_SaveUndoState(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    canvas->model->undoHistory.Clear();
    canvas->SaveUndoState();
    int i = 0;
    for (auto _ : state) {
        Nudge(canvas, ++i);
        canvas->SaveUndoState();
    }
    state.SetLabel("elements + n/2 arrows + n/100 clusters, one shape moved each time");
    canvas->model->undoHistory.Clear();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_SaveUndoState)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same with the edit halfway along the drawing order, as a text typed into a shape that was
// not brought to the front: the comparison goes through the elements before it first.
static void BM_SaveUndoStateMiddleEdit(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    canvas->model->undoHistory.Clear();
    canvas->SaveUndoState();
    Shape* middle = *std::next(canvas->model->shapes.begin(), canvas->model->shapes.size() / 2);
    int i = 0;
    for (auto _ : state) {
        middle->MoveBy(wxPoint(++i % 2 ? -1 : 1, 0));
        canvas->SaveUndoState();
    }
    canvas->model->undoHistory.Clear();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_SaveUndoStateMiddleEdit)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A release that changed nothing (a plain click): only the comparison runs.
static void BM_SaveUndoStateUnchanged(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    canvas->model->undoHistory.Clear();
    canvas->SaveUndoState();
    for (auto _ : state)
        canvas->SaveUndoState();
    canvas->model->undoHistory.Clear();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_SaveUndoStateUnchanged)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A click that only selects a shape and brings it to the front: the comparison has to look
// past the drawing order.
static void BM_SaveUndoStateReordered(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    canvas->model->undoHistory.Clear();
    canvas->SaveUndoState();
    for (auto _ : state) {
        state.PauseTiming();
        canvas->model->BringToFront(canvas->model->shapes.front());
        state.ResumeTiming();
        canvas->SaveUndoState();
    }
    canvas->model->undoHistory.Clear();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_SaveUndoStateReordered)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Undo after an edit: the model is destroyed and rebuilt from the earlier snapshot.
static void BM_Undo(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    canvas->model->undoHistory.Clear();
    canvas->SaveUndoState();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Nudge(canvas, ++i);
        canvas->SaveUndoState();
        state.ResumeTiming();
        canvas->Undo();
    }
    canvas->model->undoHistory.Clear();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_Undo)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The memory of a full history next to the model's own: the model as generated, then the
// current state and the ten before it.
static void BM_HistoryMemory(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    ClearModel(canvas->model.get());
    canvas->model->undoHistory.Clear();
    double model = 0, history = 0;
    for (auto _ : state) {
        const size_t empty = AllocatedBytes();
        GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
        const size_t withModel = AllocatedBytes();
        for (int i = 0; i <= int(UndoHistory::kDepth); ++i) {
            Nudge(canvas, i);
            canvas->SaveUndoState();
        }
        const size_t withHistory = AllocatedBytes();
        model = double(withModel - empty);
        history = double(withHistory - withModel);
        state.PauseTiming();
        canvas->model->undoHistory.Clear();
        ClearModel(canvas->model.get());
        state.ResumeTiming();
    }
    state.counters["model_MB"] = model / (1 << 20);
    state.counters["history_MB"] = history / (1 << 20);
    state.counters["snapshots"] = double(UndoHistory::kDepth + 1);
    state.counters["history_per_model"] = history / model;
}
BENCHMARK(BM_HistoryMemory)->Arg(5000)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);
