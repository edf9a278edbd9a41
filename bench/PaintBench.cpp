// Painting a large model into the canvas's 1400 x 1000 view through the paint handler's code:
// at zoom 1 (a part of the model) and at the zoom that shows the whole model.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Shape.h"

namespace {

constexpr int kShapes = 2000; // with 1,000 arrows and 20 clusters

void Paint(benchmark::State& state, const char* name, bool wholeModel, bool cull, bool texts = true)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), kShapes);
    if (!texts) {
        for (Shape* s : canvas->model->shapes)
            s->text.clear();
    }
    canvas->cullPainting = cull;
    if (wholeModel) {
        // The model is 40 elements wide and 50 rows high on its grid.
        const double zx = 1400.0 / (40 * 240 + 200);
        const double zy = 1000.0 / (50 * 220 + 200);
        canvas->view.zoom = std::min(zx, zy);
        canvas->Scroll(0, 0);
    } else {
        canvas->view.zoom = 1.0;
        canvas->Scroll(20, 10); // somewhere inside the model
    }
    wxBitmap target(1400, 1000, 24);
    // At zoom 1 every frame shows another part of the model, as when the user scrolls, so that
    // no frame finds its texts already measured by the frame before. Each frame gets a new
    // context, as each paint event does.
    int frame = 0;
    for (auto _ : state) {
        if (!wholeModel) {
            const int step = frame++ % 40;
            canvas->Scroll((step % 8) * 50, (step / 8) * 45);
        }
        wxMemoryDC dc(target);
        canvas->PaintTo(dc);
    }
    // VORLENT_BENCH_SHOTS=folder keeps the last frame of each view, to check what was measured.
    if (const char* dir = getenv("VORLENT_BENCH_SHOTS")) {
        target.SaveFile(wxString(dir) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
    }
    canvas->cullPainting = true;
    canvas->view.zoom = 1.0;
    ClearModel(canvas->model.get());
}

} // namespace

static void BM_PaintView_Zoom1_2000Shapes(benchmark::State& s)
{
    Paint(s, "zoom1", false, true);
}
static void BM_PaintView_Zoom1_2000Shapes_DrawAll(benchmark::State& s)
{
    Paint(s, "zoom1-all", false, false);
}
static void BM_PaintView_WholeModel_2000Shapes(benchmark::State& s)
{
    Paint(s, "whole", true, true);
}
// Where the time goes: the same views without the shapes' texts.
static void BM_PaintView_Zoom1_2000Shapes_NoText(benchmark::State& s)
{
    Paint(s, "zoom1-notext", false, true, false);
}
static void BM_PaintView_WholeModel_2000Shapes_NoText(benchmark::State& s)
{
    Paint(s, "whole-notext", true, true, false);
}
BENCHMARK(BM_PaintView_Zoom1_2000Shapes_NoText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintView_WholeModel_2000Shapes_NoText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintView_Zoom1_2000Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintView_Zoom1_2000Shapes_DrawAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintView_WholeModel_2000Shapes)->Unit(benchmark::kMillisecond);

// The fixed cost of a frame: clearing the view and making the graphics context.
static void BM_PaintView_EmptyModel(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    ClearModel(canvas->model.get());
    wxBitmap target(1400, 1000, 24);
    wxMemoryDC dc(target);
    for (auto _ : state)
        canvas->PaintTo(dc);
    dc.SelectObject(wxNullBitmap);
}
BENCHMARK(BM_PaintView_EmptyModel)->Unit(benchmark::kMillisecond);

// The culling pass alone: how many elements a zoom-1 view keeps, and what deciding costs.
#include "document/PaintBounds.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
static void BM_PaintCullingPass(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), kShapes);
    const wxRect visible(20 * 16, 10 * 16, 1400, 1000);
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (Shape* s : canvas->model->shapes)
            kept += DrawingBounds(s, 96.0 / 72).Intersects(visible);
        for (Cluster* c : canvas->model->clusters)
            kept += DrawingBounds(c, 96.0 / 72).Intersects(visible);
        for (Arrow* a : canvas->model->arrows)
            kept += DrawingBounds(a, 96.0 / 72).Intersects(visible);
    }
    state.counters["kept"] = kept;
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_PaintCullingPass)->Unit(benchmark::kMillisecond);
