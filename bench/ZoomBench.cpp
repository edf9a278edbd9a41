// Painting the 2,000- and 20,000-shape models at every zoom the keys can reach, and the frames of
// an animated Zoom to fit of them: each frame must be painted within a screen refresh (16 ms). The
// window variants paint the shown canvas through its own paint event, as the user sees it: the
// toolkit's context, the round trips to the display and the scrolling are in the figure. They need
// a display at least 1500 x 1100: xvfb-run -a -s "-screen 0 1600x1200x24".
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "BenchSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/BodySprites.h"
#include "shapes/Shape.h"
#include "shapes/TextMeasure.h"

namespace {

constexpr int kShapes = 2000; // with 1,000 arrows and 20 clusters

// The middle of the generated model: 40 columns 240 pixels apart, rows 220 apart. The 20,000
// model is the same grid ten times as tall.
wxPoint centre(4900, 5600);
void GenerateCentred(VorlentCanvas* canvas, int n)
{
    GenerateModel(canvas->model.get(), n);
    centre = wxPoint(4900, n == kShapes ? 5600 : 120 + n / 40 / 2 * 220);
}

// The view of 1400 x 1000 centred on the middle of the generated model.
void CentreView(VorlentCanvas* canvas, double zoom)
{
    canvas->view.zoom = zoom;
    canvas->SetScale(zoom, zoom);
    canvas->UpdateVirtualSize();
    const wxSize client = canvas->GetClientSize();
    canvas->ScrollToOrigin(wxPoint(static_cast<int>(centre.x * zoom - client.x / 2),
                                   static_cast<int>(centre.y * zoom - client.y / 2)));
}

// The time this thread has run, in milliseconds.
double CpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The frames of a run of frames: the slowest, in time and in this thread's time, and how many
// took longer than a screen refresh (16 ms).
struct FrameTimes {
    double worst = 0;
    double worstCpu = 0;
    int late = 0;
    int frames = 0;

    template <class Frame> void Time(Frame&& frame)
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMs();
        frame();
        const std::chrono::duration<double, std::milli> ms =
            std::chrono::steady_clock::now() - start;
        worst = std::max(worst, ms.count());
        worstCpu = std::max(worstCpu, CpuMs() - cpuStart);
        late += ms.count() > 16.0;
        ++frames;
    }

    // The counters, the late frames counted per `runs`.
    void Report(benchmark::State& state, int runs) const
    {
        state.counters["worst_frame_ms"] = worst;
        state.counters["worst_frame_cpu_ms"] = worstCpu;
        state.counters["frames_over_16ms"] = double(late) / std::max(1, runs);
    }
};

// The view at zoom 1 in the middle of the model, painted, and nothing laid out: where every run
// of a zoom starts, as the first does.
void StartAtZoomOne(VorlentCanvas* canvas)
{
    CentreView(canvas, 1.0);
    canvas->Refresh();
    canvas->Update();
    ForgetMeasuredText();
}

void PutBack(VorlentCanvas* canvas)
{
    canvas->view.zoom = 1.0;
    canvas->SetScale(1.0, 1.0);
    canvas->SetVirtualSize(12000, 12000);
    canvas->Scroll(0, 0);
    ClearModel(canvas->model.get());
}

} // namespace

// The argument is the zoom in percent.
static void BM_PaintView_AtZoom_2000Shapes(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, kShapes);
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

// Bitmap frames each at a zoom never painted before, a hair's breadth from the argument (in
// percent): the drawing alone of a step no text was laid out for.
static void BM_PaintView_NewZoom_2000Shapes(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, kShapes);
    wxBitmap target(1400, 1000, 24);
    int frame = 0;
    for (auto _ : state) {
        CentreView(canvas, state.range(0) / 100.0 + ++frame * 1e-5);
        wxMemoryDC dc(target);
        canvas->PaintTo(dc);
    }
    PutBack(canvas);
}
BENCHMARK(BM_PaintView_NewZoom_2000Shapes)
    ->Arg(36)
    ->Arg(45)
    ->Arg(60)
    ->Arg(90)
    ->Unit(benchmark::kMillisecond);

// The same views painted by the window itself. The first frame after a change of zoom lays its
// texts out anew; the counter is that frame, the time the frames after it. Unless `drawn`, those
// are repaints of the window as the user gets them when it is uncovered (a copy of the picture
// kept); `drawn` draws every one of them, as a steady frame after an edit elsewhere must.
static void WindowFrameAtZoom(benchmark::State& state, int shapes, bool drawn = false)
{
    VorlentCanvas* canvas = BenchCanvas();
    canvas->keepViews = !drawn;
    GenerateCentred(canvas, shapes);
    // A zoom nothing was laid out at, then the one measured.
    CentreView(canvas, state.range(0) / 100.0 * 1.01);
    canvas->Refresh();
    canvas->Update();
    CentreView(canvas, state.range(0) / 100.0);
    ForgetMeasuredText();
    auto start = std::chrono::steady_clock::now();
    canvas->RefreshView();
    canvas->Update();
    const std::chrono::duration<double, std::milli> first =
        std::chrono::steady_clock::now() - start;
    // Repaints of the same view of the same model, as when the window is uncovered.
    for (auto _ : state) {
        canvas->RefreshView();
        canvas->Update();
    }
    state.counters["first_frame_ms"] = first.count();
    canvas->keepViews = true;
    PutBack(canvas);
}
static void BM_WindowFrame_AtZoom_2000Shapes(benchmark::State& state)
{
    WindowFrameAtZoom(state, kShapes);
}
static void BM_WindowFrame_AtZoom_20000Shapes(benchmark::State& state)
{
    WindowFrameAtZoom(state, 20000);
}
static void BM_WindowFrame_DrawnAtZoom_2000Shapes(benchmark::State& state)
{
    WindowFrameAtZoom(state, kShapes, true);
}
static void BM_WindowFrame_DrawnAtZoom_20000Shapes(benchmark::State& state)
{
    WindowFrameAtZoom(state, 20000, true);
}
namespace {
// The zooms the keys reach, in percent.
void KeyZooms(benchmark::internal::Benchmark* b)
{
    for (int zoom : {5, 10, 20, 35, 50, 100, 400, 1000})
        b->Arg(zoom);
    b->Unit(benchmark::kMillisecond);
}
// Zoom to fit shows the whole 20,000 model at under 1 %.
void KeyZoomsAndFit(benchmark::internal::Benchmark* b)
{
    b->Arg(1);
    KeyZooms(b);
}
} // namespace
BENCHMARK(BM_WindowFrame_AtZoom_20000Shapes)->Apply(KeyZoomsAndFit);
BENCHMARK(BM_WindowFrame_DrawnAtZoom_20000Shapes)->Apply(KeyZoomsAndFit);
BENCHMARK(BM_WindowFrame_DrawnAtZoom_2000Shapes)->Apply(KeyZooms);
BENCHMARK(BM_WindowFrame_AtZoom_2000Shapes)->Apply(KeyZooms);

// Frames of the window each at a zoom never painted before, a hair's breadth from the argument
// (in percent): what every step of an animation costs, laying out every text it shows anew.
// Bodies are stamped from copies unless `drawn`; with `ownSizes` every rectangle and circle
// has a size of its own, so that nearly every copy serves one body only.
static void WindowFrameNewZoom(benchmark::State& state, int shapes, bool drawn, bool ownSizes)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, shapes);
    if (ownSizes) {
        int i = 0;
        for (Shape* s : canvas->model->shapes)
            if (s->Kind() == ElementKind::Rectangle || s->Kind() == ElementKind::Circle) {
                ++i;
                s->rect.width += i % 200;
                s->rect.height += i / 200;
            }
    }
    SetBodyStamping(!drawn);
    int frame = 0;
    for (auto _ : state) {
        CentreView(canvas, state.range(0) / 100.0 + ++frame * 1e-5);
        canvas->RefreshView();
        canvas->Update();
    }
    SetBodyStamping(true);
    ForgetBodySprites();
    PutBack(canvas);
}
static void BM_WindowFrame_NewZoom_2000Shapes(benchmark::State& state, bool drawn, bool ownSizes)
{
    WindowFrameNewZoom(state, kShapes, drawn, ownSizes);
}
static void BM_WindowFrame_NewZoom_20000Shapes(benchmark::State& state)
{
    WindowFrameNewZoom(state, 20000, false, false);
}
BENCHMARK(BM_WindowFrame_NewZoom_20000Shapes)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(36)
    ->Arg(60)
    ->Arg(150)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame_NewZoom_2000Shapes, Stamped, false, false)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Arg(36)
    ->Arg(45)
    ->Arg(60)
    ->Arg(90)
    ->Arg(150)
    ->Arg(400)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame_NewZoom_2000Shapes, Drawn, true, false)
    ->Arg(36)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame_NewZoom_2000Shapes, OwnSizes, false, true)
    ->Arg(36)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame_NewZoom_2000Shapes, OwnSizesDrawn, true, true)
    ->Arg(36)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);

// The twenty frames of Zoom to fit from zoom 1 in the middle of the model, each a timer tick
// and the paint of the window it asks for, one straight after the other: the time is per whole
// animation, the counters the slowest frame and how many of the twenty took longer than a
// screen refresh.
static void ZoomToFitFrames(benchmark::State& state, int shapes)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, shapes);
    FrameTimes times;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartAtZoomOne(canvas);
        canvas->ZoomToFit();
        canvas->zoomTimer.Stop();
        state.ResumeTiming();
        wxTimerEvent tick(canvas->zoomTimer);
        for (int step = 0; step < 20; ++step) {
            times.Time([&] {
                canvas->OnTimer(tick);
                canvas->Update();
            });
        }
        ++runs;
    }
    times.Report(state, runs);
    PutBack(canvas);
}
static void BM_ZoomToFitFrames_2000Shapes(benchmark::State& state)
{
    ZoomToFitFrames(state, kShapes);
}
static void BM_ZoomToFitFrames_20000Shapes(benchmark::State& state)
{
    ZoomToFitFrames(state, 20000);
}
BENCHMARK(BM_ZoomToFitFrames_2000Shapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomToFitFrames_20000Shapes)->Unit(benchmark::kMillisecond);

// Zoom to fit as the user sees it: the canvas's own timer and the event loop. Each frame is a
// tick: the step, its paint, and what the canvas does with the rest of the tick. The time is the
// whole animation, which twenty ticks 16 ms apart make at least 320 ms. The display server
// draws part of every frame in a process of its own; the CPU counter is this process's share of
// the slowest frame.
static void BM_ZoomToFitLive_2000Shapes(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, kShapes);
    const int timerId = canvas->zoomTimer.GetId();
    FrameTimes times;
    int runs = 0;
    auto timedTick = [&](wxTimerEvent& tick) { times.Time([&] { canvas->OnTimer(tick); }); };
    canvas->Unbind(wxEVT_TIMER, &VorlentCanvas::OnTimer, canvas, timerId);
    canvas->Bind(wxEVT_TIMER, timedTick, timerId);
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (auto _ : state) {
        state.PauseTiming();
        StartAtZoomOne(canvas);
        while (loop.Pending())
            loop.Dispatch();
        state.ResumeTiming();
        canvas->ZoomToFit();
        while (canvas->zoomTimer.IsRunning())
            loop.Dispatch();
        ++runs;
    }
    canvas->Unbind(wxEVT_TIMER, timedTick, timerId);
    canvas->Bind(wxEVT_TIMER, &VorlentCanvas::OnTimer, canvas, timerId);
    // The last tick only settles the zoom; it paints nothing.
    state.counters["frames"] = double(times.frames) / std::max(1, runs);
    times.Report(state, runs);
    PutBack(canvas);
}
BENCHMARK(BM_ZoomToFitLive_2000Shapes)->Unit(benchmark::kMillisecond);

// Turns of the wheel a user makes while looking: eight steps out from zoom 1 to 0.23 and eight
// back, the event loop running 40 ms between them, idle time included. Each frame is the step
// and its paint; the counters are per sixteen steps.
static void BM_WheelStepsLive_2000Shapes(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, kShapes);
    FrameTimes times;
    int runs = 0;
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    auto runLoopFor = [&](int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (loop.Pending())
                loop.Dispatch();
            else if (!wxTheApp->ProcessIdle())
                wxMilliSleep(1);
        }
    };
    const wxPoint middle(700, 500);
    for (auto _ : state) {
        state.PauseTiming();
        StartAtZoomOne(canvas);
        runLoopFor(40);
        state.ResumeTiming();
        for (int step = 0; step < 16; ++step) {
            times.Time([&] {
                if (step < 8)
                    canvas->ZoomOut(middle);
                else
                    canvas->ZoomIn(middle);
                canvas->Update();
            });
            runLoopFor(40);
        }
        ++runs;
    }
    times.Report(state, runs);
    PutBack(canvas);
}
BENCHMARK(BM_WheelStepsLive_2000Shapes)->Unit(benchmark::kMillisecond);

namespace {

// A left button event at a window point, as the canvas gets it, and the frame it asks for.
void SendLeft(VorlentCanvas* canvas, wxEventType type, const wxPoint& at, bool down)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = down;
    canvas->GetEventHandler()->ProcessEvent(event);
    canvas->Update();
}

// The n hexagons nearest the middle of the view, nearest first.
std::vector<Shape*> HexagonsNearTheMiddle(VorlentCanvas* canvas, size_t n)
{
    const wxPoint middle(700, 500);
    std::vector<std::pair<double, Shape*>> hexagons;
    for (Shape* s : canvas->model->shapes)
        if (s->Kind() == ElementKind::Hexagon) {
            const wxPoint d = canvas->ToDevice(s->GetCentre()) - middle;
            hexagons.emplace_back(double(d.x) * d.x + double(d.y) * d.y, s);
        }
    n = std::min(n, hexagons.size());
    std::partial_sort(hexagons.begin(), hexagons.begin() + n, hexagons.end());
    std::vector<Shape*> nearest;
    for (size_t i = 0; i < n; ++i)
        nearest.push_back(hexagons[i].second);
    return nearest;
}

// With the tool `mode`, for every run: the view at the zoom of the argument (in percent) in the
// middle of the model, after a change of it (so that no bounds are kept), and then
// gesture(canvas, times), started with the timing paused, which it resumes for what it times.
// The counters are as for Zoom to fit.
void GestureFrames(benchmark::State& state, int mode, int shapes,
                   const std::function<void(VorlentCanvas*, FrameTimes&)>& gesture)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateCentred(canvas, shapes);
    const int modeBefore = canvas->mode;
    canvas->mode = mode;
    FrameTimes times;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CentreView(canvas, state.range(0) / 100.0);
        canvas->Refresh();
        canvas->Update();
        gesture(canvas, times);
        ++runs;
    }
    times.Report(state, runs);
    canvas->mode = modeBefore;
    canvas->model->Unselect(nullptr);
    PutBack(canvas);
}

// Presses the left button where start(canvas) says, moves the pointer round a square a step of
// `step` pixels at a time, as a hand moves, with one window frame for every step, and lets go.
// Only the steps are timed.
void DragFrames(benchmark::State& state, int mode, int step,
                const std::function<wxPoint(VorlentCanvas*)>& start, int shapes = kShapes)
{
    GestureFrames(state, mode, shapes, [&](VorlentCanvas* canvas, FrameTimes& times) {
        wxPoint at = start(canvas);
        auto send = [&](wxEventType type, bool down) { SendLeft(canvas, type, at, down); };
        send(wxEVT_LEFT_DOWN, true);
        state.ResumeTiming();
        const wxPoint steps[] = {{step, 0}, {0, step}, {-step, 0}, {0, -step}};
        for (const wxPoint& d : steps)
            for (int i = 0; i < 12; ++i) {
                at += d;
                times.Time([&] { send(wxEVT_MOTION, true); });
            }
        state.PauseTiming();
        send(wxEVT_LEFT_UP, false);
        state.ResumeTiming();
    });
}

} // namespace

// A hexagon near the middle of the view dragged with the magnet on: each frame moves the
// hexagon and its arrows, looks for a side to snap to and repaints the window.
static void DragHexagonFrames(benchmark::State& state, int shapes)
{
    BenchCanvas()->magnet = true;
    DragFrames(
        state, ID_TOOL_SELECTION, 6,
        [](VorlentCanvas* canvas) {
            return canvas->ToDevice(HexagonsNearTheMiddle(canvas, 1).front()->GetCentre());
        },
        shapes);
    BenchCanvas()->magnet = false;
}
static void BM_DragHexagonFrames_2000Shapes(benchmark::State& state)
{
    DragHexagonFrames(state, kShapes);
}
static void BM_DragHexagonFrames_20000Shapes(benchmark::State& state)
{
    DragHexagonFrames(state, 20000);
}
BENCHMARK(BM_DragHexagonFrames_2000Shapes)->Arg(35)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragHexagonFrames_20000Shapes)
    ->Arg(10)
    ->Arg(35)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// Clicks with the selection tool on the sixteen hexagons nearest the middle of the view, one
// after another: each selects what it lands on and lets go of what was selected, and brings it
// to the front. The press and the release are a frame each; the first press of a run finds no
// bounds kept, as after any edit.
static void ClickFrames(benchmark::State& state, int shapes)
{
    GestureFrames(state, ID_TOOL_SELECTION, shapes, [&](VorlentCanvas* canvas, FrameTimes& times) {
        std::vector<wxPoint> points;
        for (Shape* hexagon : HexagonsNearTheMiddle(canvas, 16))
            points.push_back(canvas->ToDevice(hexagon->GetCentre()));
        state.ResumeTiming();
        for (const wxPoint& at : points) {
            times.Time([&] { SendLeft(canvas, wxEVT_LEFT_DOWN, at, true); });
            times.Time([&] { SendLeft(canvas, wxEVT_LEFT_UP, at, false); });
        }
    });
}
static void BM_ClickFrames_2000Shapes(benchmark::State& state)
{
    ClickFrames(state, kShapes);
}
static void BM_ClickFrames_20000Shapes(benchmark::State& state)
{
    ClickFrames(state, 20000);
}
BENCHMARK(BM_ClickFrames_2000Shapes)->Arg(35)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickFrames_20000Shapes)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond);

// The view panned with the panning tool: every frame scrolls the window and paints what comes
// into view.
static void BM_PanFrames_2000Shapes(benchmark::State& state)
{
    DragFrames(state, ID_TOOL_PANNING, 24, [](VorlentCanvas* canvas) {
        // The press lands on the empty canvas, or it would take hold of an element.
        wxPoint at(700, 500);
        while (at.x < 1300 && canvas->FindShapeAt(canvas->ToLogical(at)))
            at.x += 7;
        return at;
    });
}
BENCHMARK(BM_PanFrames_2000Shapes)->Arg(35)->Arg(100)->Unit(benchmark::kMillisecond);

// A rubber band drawn from an empty place of the view with the selection tool: every frame
// shows the band a step larger or smaller, the model unchanged.
static void RubberBandFrames(benchmark::State& state, int shapes)
{
    DragFrames(
        state, ID_TOOL_SELECTION, 24,
        [](VorlentCanvas* canvas) {
            wxPoint at(300, 250);
            while (at.x < 1300 && canvas->FindShapeAt(canvas->ToLogical(at)))
                at.x += 7;
            return at;
        },
        shapes);
}
static void BM_RubberBandFrames_2000Shapes(benchmark::State& state)
{
    RubberBandFrames(state, kShapes);
}
static void BM_RubberBandFrames_20000Shapes(benchmark::State& state)
{
    RubberBandFrames(state, 20000);
}
BENCHMARK(BM_RubberBandFrames_2000Shapes)->Arg(35)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RubberBandFrames_20000Shapes)->Arg(5)->Arg(35)->Unit(benchmark::kMillisecond);
