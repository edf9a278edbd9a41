// What a model costs in memory, per element of each kind, as the allocator counts it: read from a
// model file of 5,000 elements of that kind, then after a first paint of the whole model (the
// caches a paint fills are the model's too). The time is the read.
#include <malloc.h>

#include <string>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "BenchSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/ModelDrawing.h"
#include "model/Model.h"

namespace {

// Callers use this as a meter: they read it before and after a step and take the difference, so
// whatever else is allocated between the two readings counts as well.
size_t AllocatedBytes()
{
    // mallinfo2 returns size_t fields; those of the older mallinfo are int and wrap on a large
    // heap.
    return mallinfo2().uordblks;
}

// Begins with a blank because it is appended straight after the closing quote of the note
// attribute.
const std::string kColours =
    " penColor=\"\" fillColor=\"cyan\" textColor=\"black\" penWidth=\"1\" IsClustered=\"0\" "
    "IsVisible=\"1\" fileName=\"\" URL=\"\" fontsize=\"12\" numberfontsize=\"12\"";

// With no inner elements the shape closes itself; otherwise the text in inside goes between an
// opening and a closing tag, so it must already be complete lines.
std::string Box(const char* kind, int i, int x, int y, int w, int h, const std::string& inside)
{
    std::string s = "  <Shape ObjName=\"" + std::string(kind) + "\" style=\"0\" x=\"" +
                    std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                    std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" text=\"Idea " +
                    std::to_string(i) + "\" note=\"\"" + kColours + " number=\"" +
                    std::to_string(i) + "\"";
    return inside.empty() ? s + "/>\n" : s + ">\n" + inside + "  </Shape>\n";
}

std::string HexPoints(int x, int y)
{
    // Corner offsets run clockwise from the upper left one. They span 0 to 172 and 0 to 200, which
    // is why the caller gives the box as 173 by 201, both end pixels included.
    const int px[6] = {0, 86, 172, 172, 86, 0}, py[6] = {51, 0, 51, 149, 200, 149};
    std::string s;
    for (int k = 0; k < 6; ++k)
        s += "    <Point x=\"" + std::to_string(x + px[k]) + "\" y=\"" + std::to_string(y + py[k]) +
             "\"/>\n";
    return s;
}

// The values are also the benchmark's arguments and the indexes into kKindLabels, so a new kind
// needs its label at the same position and a wider DenseRange.
enum Kind { Rectangles, Hexagons, Circles, Titles, Lines, Arrows, ClusterOf10 };
const char* const kKindLabels[] = {"rectangle",
                                   "hexagon",
                                   "circle",
                                   "free title",
                                   "line",
                                   "arrow (between rectangles)",
                                   "cluster of 10 rectangles (per element)"};

// n elements of one kind on a grid, as the program writes them.
std::string ModelOf(Kind kind, int n)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VorlentModel version=\"1.6.10\" "
        "zoom=\"1.000000\">\n";
    // Cells are 200 apart, 100 to a row: element 250 lands at x = 10000, y = 400.
    auto at = [](int i, int& x, int& y) {
        x = 200 * (i % 100);
        y = 200 * (i / 100);
    };
    int x = 0, y = 0;
    if (kind == ClusterOf10) {
        // A cluster and its ten members count as 11 elements, so n = 5000 gives 454 clusters, 4994
        // elements in all.
        for (int c = 0; c < n / 11; ++c) {
            at(c, x, y);
            // x is stretched tenfold to make room for a row of members: clusters start 2000 apart
            // and are 1900 wide, and the last member ends at 1710 + 180 = 1890.
            text += "  <Cluster ObjName=\"CLUSTER\" style=\"2\" x=\"" + std::to_string(x * 10) +
                    "\" y=\"" + std::to_string(y) + "\" width=\"1900\" height=\"180\" text=\"C" +
                    std::to_string(c) + "\" note=\"\"" + kColours +
                    " number=\"0\" IsExpanded=\"1\">\n";
            for (int m = 0; m < 10; ++m)
                text += "  " + Box("RECTANGLE", m, x * 10 + 190 * m, y + 10, 180, 135, "");
            text += "  </Cluster>\n";
        }
        return text + "</VorlentModel>\n";
    }
    // A chain of k arrows needs k + 1 rectangles: n = 5000 gives 2501 rectangles and 2500 arrows.
    const int shapes = kind == Arrows ? n / 2 + 1 : n;
    for (int i = 0; i < shapes; ++i) {
        at(i, x, y);
        switch (kind) {
        case Hexagons:
            text += Box("HEX", i, x, y, 173, 201, HexPoints(x, y));
            break;
        case Circles:
            text += Box("CIRCLE", i, x, y, 180, 180, "");
            break;
        case Titles:
            text += Box("TITLE", i, x, y, 90, 20, "");
            break;
        case Lines:
            text += "  <Shape ObjName=\"LINE\" style=\"0\" startX=\"" + std::to_string(x) +
                    "\" startY=\"" + std::to_string(y) + "\" endX=\"" + std::to_string(x + 150) +
                    "\" endY=\"" + std::to_string(y + 90) +
                    "\" lineWidth=\"1\" fillColor=\"#000000\" text=\"Idea\"/>\n";
            break;
        default:
            text += Box("RECTANGLE", i, x, y, 180, 135, "");
        }
    }
    if (kind == Arrows) {
        // Each arrow joins a shape to the next one; the shapes are subtracted below.
        for (int i = 0; i + 1 < shapes; ++i) {
            int x2 = 0, y2 = 0;
            at(i, x, y);
            at(i + 1, x2, y2);
            // Both ends lie at the middle of a 180 by 135 rectangle, 90 across and 67 down, the
            // half pixel dropped.
            text += "  <Arrow ObjName=\"ARROW\" style=\"1\" headX=\"" + std::to_string(x2 + 90) +
                    "\" headY=\"" + std::to_string(y2 + 67) + "\" tailX=\"" +
                    std::to_string(x + 90) + "\" tailY=\"" + std::to_string(y + 67) +
                    "\" text=\"\"/>\n";
        }
    }
    return text + "</VorlentModel>\n";
}

} // namespace

static void BM_ModelMemory(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const int n = 5000;
    // Built once ahead of the loop, so making the text enters neither the time nor the heap
    // readings.
    const std::string text = ModelOf(kind, n);
    // The shapes an arrow model needs are not the arrows' cost.
    size_t rectangles = 0;
    if (kind == Arrows) {
        // The count must equal the number of rectangles ModelOf puts into an arrow model, or the
        // subtraction leaves part of them in the arrows' figure.
        const std::string shapesOnly = ModelOf(Rectangles, n / 2 + 1);
        Model m;
        ModelHeader h;
        wxString reason;
        const size_t before = AllocatedBytes();
        ReadModelText(shapesOnly, &m, h, reason);
        // Read while m is still alive, so the difference is what the loaded rectangles hold.
        rectangles = AllocatedBytes() - before;
    }
    double loaded = 0, painted = 0;
    size_t elements = 0;
    for (auto _ : state) {
        Model model;
        ModelHeader header;
        wxString reason;
        const size_t before = AllocatedBytes();
        if (!ReadModelText(text, &model, header, reason)) {
            state.SkipWithError("the model does not read");
            // SkipWithError does not end a range-for loop by itself, hence the return.
            return;
        }
        // Taken before the count and the paint, so that it covers the read alone.
        const size_t afterRead = AllocatedBytes();
        state.PauseTiming();
        elements =
            kind == Arrows ? model.arrows.size() : model.shapes.size() + model.clusters.size();
        // Replaces the count above with each cluster plus its ten members, however the model lists
        // those members.
        if (kind == ClusterOf10)
            elements = model.clusters.size() * 11;
        // A paint of part of the model at zoom 1 fills the caches every drawn element keeps.
        wxBitmap bitmap(1400, 1000, 24);
        {
            // The inner block destroys the drawing context before the next heap reading.
            wxMemoryDC dc(bitmap);
            DrawModel(model, dc, ModelDrawOptions());
        }
        const size_t afterPaint = AllocatedBytes();
        loaded = double(afterRead - before - rectangles) / double(elements);
        // Measured from the same start as loaded, so this figure includes the read; the difference
        // between the two is what came with the paint.
        painted = double(afterPaint - before - rectangles) / double(elements);
        state.ResumeTiming();
    }
    state.SetLabel(kKindLabels[kind]);
    state.counters["bytes_per_element"] = loaded;
    state.counters["after_paint"] = painted;
    state.counters["elements"] = double(elements);
}
// One iteration is enough, since each round overwrites the figures of the one before. DenseRange
// includes both ends, so 0 to 6 covers all seven kinds.
BENCHMARK(BM_ModelMemory)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kMillisecond);
