#include "BenchSupport.h"

#include <vector>

#include <wx/frame.h>

#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {
wxFrame* g_host = nullptr;
VorlentCanvas* g_canvas = nullptr;
} // namespace

VorlentCanvas* BenchCanvas()
{
    if (!g_canvas) {
        g_host = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1400, 1000));
        g_canvas = new VorlentCanvas(g_host);
        g_canvas->SetSize(1400, 1000);
    }
    return g_canvas;
}

void BenchHostCleanup()
{
    delete g_host;
    g_host = nullptr;
    g_canvas = nullptr;
}

void ClearModel(VorlentCanvas* canvas)
{
    canvas->selection.clear();
    while (!canvas->shapes.empty()) {
        Shape* s = canvas->shapes.front();
        canvas->shapes.pop_front();
        s->deleting = true;
        delete s;
    }
    while (!canvas->clusters.empty()) {
        Cluster* c = canvas->clusters.front();
        canvas->clusters.pop_front();
        c->deleting = true;
        delete c;
    }
    while (!canvas->arrows.empty()) {
        Arrow* a = canvas->arrows.front();
        canvas->arrows.pop_front();
        a->deleting = true;
        delete a;
    }
    canvas->lastNumber = 0;
}

void GenerateModel(VorlentCanvas* canvas, int n)
{
    ClearModel(canvas);
    static const char* const words[] = {"idea", "market", "growth", "customer", "risk",
                                        "plan",  "team",   "budget", "launch",   "vision"};
    const int columns = 100;
    std::vector<Shape*> made;
    made.reserve(n);
    for (int i = 0; i < n; ++i) {
        const wxPoint pt(150 + (i % columns) * 220, 120 + (i / columns) * 180);
        Shape* s = nullptr;
        switch (i % 5) {
        case 0: s = canvas->AddHexagon(pt); break;
        case 1: s = canvas->AddFlatHexagon(pt); break;
        case 2: s = canvas->AddRectangle(pt, 0); break;
        case 3: s = canvas->AddRectangle(pt, 2); break;
        default: s = canvas->AddCircle(pt); break;
        }
        s->text = wxString(words[i % 10]) + " " + words[(i / 10) % 10] + " " + words[(i / 7) % 10];
        made.push_back(s);
    }
    static const int arrowStyles[] = {1, 2, 4};
    for (int i = 0; i + 1 < n; i += 2) {
        auto* a = new Arrow(made[i], made[i + 1], arrowStyles[(i / 2) % 3]);
        a->canvas = canvas;
        canvas->arrows.push_back(a);
    }
    // Every hundredth shape becomes the single member of a cluster around it.
    for (int i = 50; i < n && static_cast<int>(canvas->clusters.size()) < n / 100; i += 100) {
        Shape* m = made[i];
        auto* c = new Cluster(m->rect.GetPosition(), 2);
        c->canvas = canvas;
        c->InitDefaults();
        c->rect = m->rect.Inflate(20, 40);
        c->text = "cluster";
        c->AddMember(m);
        canvas->clusters.push_back(c);
    }
}
