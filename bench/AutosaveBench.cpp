// Autosave on a large model: what one round costs the GUI thread (comparing with the last copy,
// taking the snapshot, queuing it, and letting the previous copy go when the new one is written)
// must stay within one frame, 16 ms; making the text and writing it happen on the writer's thread
// and are measured apart.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/RecoveryWriter.h"
#include "model/UndoSnapshot.h"
#include "shapes/Shape.h"

namespace {

wxString BenchFolder()
{
    char templ[] = "/tmp/vorlent-bench-XXXXXX";
    const char* made = mkdtemp(templ);
    return made ? wxString(made) : wxString("/tmp");
}

void Nudge(VorlentCanvas* canvas, int i)
{
    canvas->model->shapes.front()->MoveBy(wxPoint(i % 2 ? -1 : 1, 0));
}

} // namespace

static void BM_AutosaveGuiThread(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    const wxString dir = BenchFolder();
    const wxString path = dir + "/copy.vmf";
    RecoveryWriter writer(nullptr);
    RecoveryInfo info;
    info.modelName = "bench";
    std::unique_ptr<ModelSnapshot> last = ModelSnapshot::Take(*canvas->model);
    std::vector<RecoveryWriter::Result> results;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Nudge(canvas, ++i);
        state.ResumeTiming();

        // The round: skipped when nothing changed, else a snapshot handed to the writer.
        if (last->Compare(*canvas->model) != ModelMatch::Identical) {
            const ModelHeader header = CurrentModelHeader(canvas);
            info.written = wxDateTime::Now();
            writer.Write(static_cast<std::uint64_t>(i), path, ModelSnapshot::Take(*canvas->model),
                         header, info);
        }

        state.PauseTiming();
        writer.Flush();
        results = writer.TakeResults();
        state.ResumeTiming();

        // The written copy becomes the last one; the one before is destroyed here.
        if (!results.empty() && results.back().ok)
            last = std::move(results.back().snapshot);
        results.clear();
    }
    state.SetLabel("elements + n/2 arrows + n/100 clusters, one shape moved each round");
    last.reset();
    ClearModel(canvas->model.get());
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(BM_AutosaveGuiThread)->Arg(5000)->Unit(benchmark::kMillisecond);

// A round in which nothing changed since the last copy: only the comparison runs.
static void BM_AutosaveGuiThreadUnchanged(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    std::unique_ptr<ModelSnapshot> last = ModelSnapshot::Take(*canvas->model);
    for (auto _ : state)
        benchmark::DoNotOptimize(last->Compare(*canvas->model));
    last.reset();
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_AutosaveGuiThreadUnchanged)->Arg(5000)->Unit(benchmark::kMillisecond);

// The writer's own work for one copy: the XML text and the durable write, off the GUI thread.
static void BM_AutosaveWriterThread(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    const wxString dir = BenchFolder();
    RecoveryWriter writer(nullptr);
    RecoveryInfo info;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto snapshot = ModelSnapshot::Take(*canvas->model);
        state.ResumeTiming();
        writer.Write(static_cast<std::uint64_t>(++i), dir + "/copy.vmf", std::move(snapshot),
                     CurrentModelHeader(canvas), info);
        writer.Flush();
        state.PauseTiming();
        writer.TakeResults();
        state.ResumeTiming();
    }
    ClearModel(canvas->model.get());
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(BM_AutosaveWriterThread)->Arg(5000)->Unit(benchmark::kMillisecond);
