// Pasting a large clipboard into a large model: every copy is placed by the free-place search
// over the model and the copies pasted before it, numbered and adopted, after one undo snapshot
// of the whole model.
#include <iterator>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Shape.h"

namespace {

// Arguments: the elements of the model, the elements copied (the first ones of the model: every
// kind, lines included, which are not pasted), and the side of the scrollable area searched.
// At the program's 2000 the generated model leaves no free place, so every search runs to the
// end and finds none; at 12000 there is room below the model and each copy finds its own place.
void BM_PasteClipboard(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    const int modelSize = static_cast<int>(state.range(0));
    const int copied = static_cast<int>(state.range(1));
    const wxSize oldArea = canvas->GetVirtualSize();
    canvas->SetVirtualSize(canvas->FromDIP(wxSize(state.range(2), state.range(2))));
    size_t pasted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GenerateModel(canvas->model.get(), modelSize);
        canvas->model->undoHistory.Clear();
        std::vector<Shape*> list(canvas->model->shapes.begin(),
                                 std::next(canvas->model->shapes.begin(), copied));
        canvas->CopySelection(list);
        const size_t before = canvas->model->shapes.size();
        state.ResumeTiming();

        canvas->Paste();

        state.PauseTiming();
        pasted = canvas->model->shapes.size() - before;
        state.ResumeTiming();
    }
    state.counters["pasted"] = static_cast<double>(pasted);
    ClearModel(canvas->model.get());
    canvas->model->undoHistory.Clear();
    VorlentCanvas::clipboard.Clear();
    canvas->SetVirtualSize(oldArea);
}

} // namespace

BENCHMARK(BM_PasteClipboard)
    ->Args({2000, 500, 2000})
    ->Args({2000, 500, 12000})
    ->Unit(benchmark::kMillisecond);
