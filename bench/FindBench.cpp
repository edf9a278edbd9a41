// Finding and overviewing the 20,000-element generated model: the search run at every keystroke
// of the find bar, and the overview beside the canvas, whose repaint follows every scroll and
// zoom while its picture of the model is drawn again only after an edit.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelNavigation.h"
#include "document/ModelOverview.h"
#include "document/ModelSearch.h"
#include "frame/OverviewPanel.h"
#include "model/Model.h"
#include "shapes/Shape.h"

namespace {

constexpr int kElements = 20000; // with 10,000 arrows and 200 clusters

// The generated model with notes and links on some shapes, as a worked model has them.
void FillModel(Model& model)
{
    GenerateModel(&model, kElements);
    int i = 0;
    for (Shape* s : model.shapes) {
        if (i % 10 == 0)
            s->note = wxString::FromUTF8("Ask the caf\xC3\xA9 owner about the budget before the "
                                         "launch; the team meets on Tuesdays.");
        if (i % 20 == 0)
            s->URL = wxString::Format("https://example.org/ideas/%d", i);
        ++i;
    }
}

// One keystroke of typing a word: the search for each prefix in turn, the longer ones finding
// fewer elements.
void BM_FindKeystroke_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    const wxString word = "custome";
    size_t typed = 0;
    size_t found = 0;
    // Kept from keystroke to keystroke, as the find bar keeps it; made the first time.
    ModelSearch search;
    search.Find(model, word);
    for (auto _ : state) {
        const wxString prefix = word.Left(typed % word.length() + 1);
        found += search.Find(model, prefix).size();
        ++typed;
    }
    benchmark::DoNotOptimize(found);
    ClearModel(&model);
}
BENCHMARK(BM_FindKeystroke_20000Elements)->Unit(benchmark::kMillisecond);

// Of a keystroke, the look at the model that finds its folded texts still hold.
void BM_FindLook_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    ModelSearch search;
    search.Refresh(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.Refresh(model));
    ClearModel(&model);
}
BENCHMARK(BM_FindLook_20000Elements)->Unit(benchmark::kMillisecond);

// The first keystroke after the model changed: its texts folded and put in reading order anew.
void BM_FindAfterAnEdit_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindInModel(model, "custome").size());
    ClearModel(&model);
}
BENCHMARK(BM_FindAfterAnEdit_20000Elements)->Unit(benchmark::kMillisecond);

// Its parts: the reading order of everything a search visits, and folding every text.
void BM_FindReadingOrder_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    ReadingOrderScope everything;
    everything.hiddenMembers = everything.arrows = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadingOrder(model, everything).size());
    ClearModel(&model);
}
BENCHMARK(BM_FindReadingOrder_20000Elements)->Unit(benchmark::kMillisecond);

// Tab at the end of the model: the reading order of the shapes a user goes through.
void BM_TabNextShape_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    const Shape* last = ReadingOrder(model).back();
    for (auto _ : state)
        benchmark::DoNotOptimize(NextInReadingOrder(model, last, false));
    ClearModel(&model);
}
BENCHMARK(BM_TabNextShape_20000Elements)->Unit(benchmark::kMillisecond);

// The overview's picture of the whole model, drawn again after an edit: all of it at once here,
// while the program is idle in slices of a few milliseconds.
void BM_OverviewPicture_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    const wxSize size(240, 180);
    const OverviewLayout layout = LayOutOverview(OverviewArea(model), size);
    wxBitmap picture(size, 24);
    for (auto _ : state) {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawOverview(model, dc, layout);
    }
    ClearModel(&model);
}
BENCHMARK(BM_OverviewPicture_20000Elements)->Unit(benchmark::kMillisecond);

// The look at the model the overview takes every so often, to find whether it shows something
// new.
void BM_OverviewLook_20000Elements(benchmark::State& state)
{
    Model model;
    FillModel(model);
    for (auto _ : state)
        benchmark::DoNotOptimize(OverviewFingerprint(model));
    ClearModel(&model);
}
BENCHMARK(BM_OverviewLook_20000Elements)->Unit(benchmark::kMillisecond);

// What the overview does after every scroll or zoom step of the canvas: find that the model
// shows nothing new, follow the view's rectangle, and repaint.
void BM_OverviewRepaint_20000Elements(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    FillModel(*canvas->model);
    canvas->UpdateVirtualSize();
    auto* panel = new OverviewPanel(canvas->GetParent(), [canvas] { return canvas; });
    panel->SetSize(240, 180);
    panel->FollowCanvas();
    while (!panel->DrawSlice(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {
    }
    wxBitmap target(240, 180, 24);
    int step = 0;
    for (auto _ : state) {
        // The canvas's own scroll is not the overview's time.
        state.PauseTiming();
        canvas->Scroll((step % 8) * 50, (step / 8 % 5) * 45);
        ++step;
        state.ResumeTiming();
        panel->FollowCanvas();
        wxMemoryDC dc(target);
        panel->PaintTo(dc);
    }
    if (panel->pictureDrawings != 1)
        state.SkipWithError("the picture of the model was drawn again");
    panel->Destroy();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_OverviewRepaint_20000Elements)->Unit(benchmark::kMillisecond);

} // namespace
