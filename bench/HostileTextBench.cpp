// Texts that once took minutes to lay out: 100,000 tabs in one line, a run of 100,000 blanks,
// 100,000 letters without a break, 20,000 short lines. Each is drawn by a rectangle and a free
// title from nothing (no layout kept from before), as the first paint after opening the model
// draws it; any of them must draw within 50 ms.
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "BenchSupport.h"
#include "model/Model.h"
#include "shapes/ElementFactory.h"
#include "shapes/Shape.h"
#include "shapes/TextMeasure.h"

namespace {

wxString HostileText(int which)
{
    switch (which) {
    case 0:
        return "a" + wxString('\t', 100000) + "b";
    case 1:
        return "a" + wxString(' ', 100000) + "b";
    case 2:
        return wxString('w', 100000);
    default: {
        wxString lines;
        for (int i = 0; i < 20000; ++i)
            lines += "x\ty\n";
        return lines;
    }
    }
}

} // namespace

static void BM_DrawHostileText(benchmark::State& state)
{
    BenchCanvas(); // the toolkit, started
    const wxString text = HostileText(static_cast<int>(state.range(0)));
    Model model;
    wxBitmap bitmap(400, 300, 24);
    for (auto _ : state) {
        ForgetMeasuredText();
        std::unique_ptr<Shape> box(
            NewElement(ElementKind::Rectangle, wxPoint(150, 120), 0, &model));
        std::unique_ptr<Shape> title(NewElement(ElementKind::Title, wxPoint(150, 220), 0, &model));
        box->text = text;
        title->text = text;
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        box->Draw(dc, dc.GetGraphicsContext());
        title->Draw(dc, dc.GetGraphicsContext());
    }
    state.SetLabel(state.range(0) == 0   ? "100000 tabs"
                   : state.range(0) == 1 ? "100000 blanks"
                   : state.range(0) == 2 ? "100000 letters"
                                         : "20000 lines");
}
BENCHMARK(BM_DrawHostileText)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
