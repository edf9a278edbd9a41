// Importing an outline of N ideas into an empty model with no window, as the batch mode and the
// import command do: reading the file's bytes (OPML, Markdown, indented text), making a shape and
// an arrow per idea and laying the tree out. The outline is generated: every idea has four
// children until N are made, seven levels for 10,000, taller than one column may be. The layout
// alone is timed apart.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "document/Outline.h"
#include "document/OutlineExport.h"
#include "document/OutlineImport.h"
#include "document/OutlineLayout.h"
#include "model/Model.h"

namespace {

Outline GeneratedOutline(int n)
{
    Outline outline;
    for (int i = 0; i < n; ++i)
        outline.Add(i == 0 ? -1 : (i - 1) / 4, wxString::Format("Idea %d of a few words", i));
    return outline;
}

std::string IndentedText(const Outline& outline)
{
    std::vector<int> depth(outline.nodes.size(), 0);
    std::string out;
    for (int v : outline.PreOrder()) {
        const OutlineNode& node = outline.nodes[static_cast<size_t>(v)];
        if (node.parent >= 0)
            depth[static_cast<size_t>(v)] = depth[static_cast<size_t>(node.parent)] + 1;
        out += std::string(static_cast<size_t>(depth[static_cast<size_t>(v)]), '\t');
        out += node.text.utf8_string() + "\n";
    }
    return out;
}

void RunImport(benchmark::State& state, OutlineFormat format)
{
    const Outline source = GeneratedOutline(static_cast<int>(state.range(0)));
    const std::string bytes = format == OutlineFormat::Opml       ? OpmlText(source, "Bench")
                              : format == OutlineFormat::Markdown ? MarkdownText(source)
                                                                  : IndentedText(source);
    size_t shapes = 0;
    for (auto _ : state) {
        Model model;
        Outline outline;
        wxString reason;
        if (!ParseOutline(bytes, format, outline, reason)) {
            state.SkipWithError(static_cast<const char*>(reason.utf8_str()));
            return;
        }
        BuildOutlineModel(&model, outline, 1);
        shapes = model.shapes.size();
        state.PauseTiming();
        model.DestroyAllElementsWithoutUndo();
        state.ResumeTiming();
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_OutlineImport_Opml(benchmark::State& state)
{
    RunImport(state, OutlineFormat::Opml);
}

void BM_OutlineImport_Markdown(benchmark::State& state)
{
    RunImport(state, OutlineFormat::Markdown);
}

void BM_OutlineImport_IndentedText(benchmark::State& state)
{
    RunImport(state, OutlineFormat::IndentedText);
}

void BM_OutlineLayout(benchmark::State& state)
{
    const Outline outline = GeneratedOutline(static_cast<int>(state.range(0)));
    const std::vector<wxSize> sizes(outline.nodes.size(), wxSize(150, 130));
    for (auto _ : state)
        benchmark::DoNotOptimize(LayOutTree(outline, sizes, wxPoint(0, 0)));
}

// One root over N - 1 leaves: the tallest tree of N ideas, wrapped into the most columns.
void BM_OutlineLayout_OneColumn(benchmark::State& state)
{
    Outline outline;
    for (int i = 0; i < state.range(0); ++i)
        outline.Add(i == 0 ? -1 : 0);
    const std::vector<wxSize> sizes(outline.nodes.size(), wxSize(150, 130));
    for (auto _ : state)
        benchmark::DoNotOptimize(LayOutTree(outline, sizes, wxPoint(0, 0)));
}

} // namespace

BENCHMARK(BM_OutlineImport_Opml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineImport_Markdown)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineImport_IndentedText)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineLayout)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutlineLayout_OneColumn)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
