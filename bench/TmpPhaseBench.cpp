/*
 * Times the stages of opening a saved model apart: reading the file into an XML document, building
 * the model from its root, and clearing it.
 */
#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>
#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
static void BM_TmpRead(benchmark::State& state) {
    // The argument only picks the file, 5000 giving vorlent-bench-5000.vmf, which must already be
    // in the temporary directory.
    const wxString path = wxFileName::GetTempDir() + wxString::Format("/vorlent-bench-%d.vmf", (int)state.range(0));
    // A new document each pass, so its construction and destruction are timed too.
    for (auto _ : state) { wxXmlDocument doc; wxString r; benchmark::DoNotOptimize(ReadModelDocument(path, doc, r)); }
}
BENCHMARK(BM_TmpRead)->Arg(5000)->Unit(benchmark::kMillisecond);
static void BM_TmpBuild(benchmark::State& state) {
    const wxString path = wxFileName::GetTempDir() + wxString::Format("/vorlent-bench-%d.vmf", (int)state.range(0));
    wxXmlDocument doc; wxString r; ReadModelDocument(path, doc, r);
    VorlentCanvas* c = BenchCanvas();
    // Clearing, untimed, keeps models from piling up across passes; the document is parsed once,
    // before the loop.
    for (auto _ : state) { BuildModel(c, doc.GetRoot()); state.PauseTiming(); c->ClearModel(); state.ResumeTiming(); }
}
BENCHMARK(BM_TmpBuild)->Arg(5000)->Unit(benchmark::kMillisecond);
static void BM_TmpClear(benchmark::State& state) {
    const wxString path = wxFileName::GetTempDir() + wxString::Format("/vorlent-bench-%d.vmf", (int)state.range(0));
    wxXmlDocument doc; wxString r; ReadModelDocument(path, doc, r);
    VorlentCanvas* c = BenchCanvas();
    // The reverse split: each pass needs a freshly built model to clear.
    for (auto _ : state) { state.PauseTiming(); BuildModel(c, doc.GetRoot()); state.ResumeTiming(); c->ClearModel(); }
}
BENCHMARK(BM_TmpClear)->Arg(5000)->Unit(benchmark::kMillisecond);
