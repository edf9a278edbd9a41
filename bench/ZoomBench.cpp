// Painting the 2,000-shape model at every zoom the keys can reach, and the frames of an animated
// Zoom to fit of it: each frame must be painted within a screen refresh (16 ms).
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"

namespace {

constexpr int kShapes = 2000; // with 1,000 arrows and 20 clusters

// The view of 1400 x 1000 centred on the middle of the generated model.
void CentreView(VorlentCanvas* canvas, double zoom)
{
    canvas->zoom = zoom;
    canvas->SetScale(zoom, zoom);
    canvas->UpdateVirtualSize();
    const wxSize client = canvas->GetClientSize();
    canvas->ScrollToOrigin(wxPoint(static_cast<int>(4900 * zoom - client.x / 2),
                                   static_cast<int>(5600 * zoom - client.y / 2)));
}

void PutBack(VorlentCanvas* canvas)
{
    canvas->zoom = 1.0;
    canvas->SetScale(1.0, 1.0);
    canvas->SetVirtualSize(12000, 12000);
    canvas->Scroll(0, 0);
    ClearCanvas(canvas);
}

} // namespace

// The argument is the zoom in percent.
static void BM_PaintView_AtZoom_2000Shapes(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas, kShapes);
    CentreView(canvas, state.range(0) / 100.0);
    wxBitmap target(1400, 1000, 24);
    for (auto _ : state) {
        wxMemoryDC dc(target);
        canvas->PaintTo(dc);
    }
    PutBack(canvas);
}
BENCHMARK(BM_PaintView_AtZoom_2000Shapes)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(35)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// The twenty frames of Zoom to fit from zoom 1 in the middle of the model: the time is per
// whole animation, the counter the slowest frame.
static void BM_ZoomToFitFrames_2000Shapes(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas, kShapes);
    wxBitmap target(1400, 1000, 24);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CentreView(canvas, 1.0);
        canvas->ZoomToFit();
        canvas->zoomTimer.Stop();
        state.ResumeTiming();
        wxTimerEvent tick(canvas->zoomTimer);
        for (int step = 0; step < 20; ++step) {
            const auto start = std::chrono::steady_clock::now();
            canvas->OnTimer(tick);
            wxMemoryDC dc(target);
            canvas->PaintTo(dc);
            const std::chrono::duration<double, std::milli> ms =
                std::chrono::steady_clock::now() - start;
            worst = std::max(worst, ms.count());
        }
    }
    state.counters["worst_frame_ms"] = worst;
    PutBack(canvas);
}
BENCHMARK(BM_ZoomToFitFrames_2000Shapes)->Unit(benchmark::kMillisecond);
