// Model files: saving and loading generated models of 1,000, 5,000 and 20,000 elements (half as
// many arrows, 1 % clusters), beside the plain XML parse of the same files. Loading should stay
// within four times the plain parse: re-attaching arrows must not scan the model per arrow.
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/xml/xml.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/SafeFile.h"
#include "shapes/Arrow.h"

namespace {

wxString BenchFile(int n)
{
    return wxFileName::GetTempDir() + wxString::Format("/vorlent-bench-%d.vmf", n);
}

// Writes the generated model of n elements once per run and returns its path.
wxString ModelFile(int n, size_t& bytes)
{
    static std::map<int, size_t> written;
    const wxString path = BenchFile(n);
    if (!written.count(n)) {
        VorlentCanvas* canvas = BenchCanvas();
        GenerateModel(canvas->model.get(), n);
        std::string text;
        wxString reason;
        SerializeModel(canvas->model.get(), CurrentModelHeader(canvas), text);
        WriteFileAtomically(path, text, reason);
        written[n] = text.size();
        ClearModel(canvas->model.get());
    }
    bytes = written[n];
    return path;
}

void Label(benchmark::State& state, VorlentCanvas* canvas, size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024;
    if (canvas)
        state.counters["arrows"] = static_cast<double>(canvas->model->arrows.size());
}

} // namespace

static void BM_ParseXml(benchmark::State& state)
{
    size_t bytes = 0;
    const wxString path = ModelFile(static_cast<int>(state.range(0)), bytes);
    for (auto _ : state) {
        wxXmlDocument doc;
        benchmark::DoNotOptimize(doc.Load(path));
    }
    Label(state, nullptr, bytes);
}
BENCHMARK(BM_ParseXml)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

static void BM_LoadModel(benchmark::State& state)
{
    size_t bytes = 0;
    const wxString path = ModelFile(static_cast<int>(state.range(0)), bytes);
    VorlentCanvas* canvas = BenchCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->LoadModel(path, false));
    Label(state, canvas, bytes);
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_LoadModel)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The document in memory only: what a save costs before the disk is involved.
static void BM_SerializeModel(benchmark::State& state)
{
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), static_cast<int>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        SerializeModel(canvas->model.get(), CurrentModelHeader(canvas), text);
        benchmark::DoNotOptimize(text.data());
    }
    Label(state, canvas, text.size());
    ClearModel(canvas->model.get());
}
BENCHMARK(BM_SerializeModel)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The whole save, with the file and its folder synced to the disk.
static void BM_SaveModel(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    size_t bytes = 0;
    ModelFile(n, bytes);
    VorlentCanvas* canvas = BenchCanvas();
    GenerateModel(canvas->model.get(), n);
    const wxString path = wxFileName::GetTempDir() + wxString::Format("/vorlent-save-%d.vmf", n);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas->SaveModel(path));
    Label(state, canvas, bytes);
    ClearModel(canvas->model.get());
    wxRemoveFile(path);
}
BENCHMARK(BM_SaveModel)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

namespace {

// One cluster of n rectangles stacked on one another and n arrows from points inside the stack
// that are no member's centre, as a model file gives them: every end is held by every member.
std::string StackedMembersText(int n)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VorlentModel version=\"1.7.0\">\n"
        "<Cluster ObjName=\"CLUSTER\" style=\"2\" x=\"900\" y=\"900\" width=\"400\" "
        "height=\"400\" text=\"\" IsExpanded=\"1\">\n";
    for (int i = 0; i < n; ++i)
        text += "<Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"" + std::to_string(1000 + i % 7) +
                "\" y=\"1000\" width=\"180\" height=\"135\" text=\"m\" IsClustered=\"1\"/>\n";
    text += "</Cluster>\n";
    for (int i = 0; i < n; ++i)
        text += "<Arrow ObjName=\"ARROW\" style=\"1\" tailX=\"" + std::to_string(1010 + i % 50) +
                "\" tailY=\"1011\" headX=\"" + std::to_string(1020 + i % 60) +
                "\" headY=\"1100\" text=\"\"/>\n";
    return text + "</VorlentModel>\n";
}

} // namespace

// Reading a model whose arrows end inside stacked members: the time must not depend on how
// many members overlap (it was quadratic: 135 s for 20,000).
static void BM_LoadStackedMembers(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string text = StackedMembersText(n);
    size_t arrows = 0;
    for (auto _ : state) {
        wxString reason;
        Model model;
        ModelHeader header;
        if (!ReadModelText(text, &model, header, reason)) {
            state.SkipWithError("the model does not parse");
            return;
        }
        arrows = model.arrows.size();
    }
    state.counters["arrows"] = static_cast<double>(arrows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadStackedMembers)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
