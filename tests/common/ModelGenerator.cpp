#include "ModelGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

void ClearCanvas(VorlentCanvas* canvas)
{
    canvas->selection.clear();
    canvas->activeShape = nullptr;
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
    ClearCanvas(canvas);
    static const char* const words[] = {"idea", "market", "growth", "customer", "risk",
                                        "plan", "team",   "budget", "launch",   "vision"};
    // 40 columns keep models of up to 1,800 elements inside 10,000 pixels each way, where
    // arrow end points are expected to stay.
    const int columns = 40;
    std::vector<Shape*> closed;
    closed.reserve(n);
    for (int i = 0; i < n; ++i) {
        const wxPoint pt(150 + (i % columns) * 240, 120 + (i / columns) * 220);
        const wxString text =
            wxString(words[i % 10]) + " " + words[(i / 10) % 10] + " " + words[(i / 7) % 10];
        Shape* s = nullptr;
        switch (i % 7) {
        case 0:
            s = canvas->AddHexagon(pt);
            break;
        case 1:
            s = canvas->AddFlatHexagon(pt);
            break;
        case 2:
            s = canvas->AddRectangle(pt, 0);
            break;
        case 3:
            s = canvas->AddRectangle(pt, 2);
            break;
        case 4:
            s = canvas->AddCircle(pt);
            break;
        case 5:
            s = new Title(text, pt - wxPoint(60, 20), canvas);
            canvas->shapes.push_back(s);
            break;
        default:
            s = new Line(pt - wxPoint(80, 40), pt + wxPoint(80, 40), canvas);
            canvas->shapes.push_back(s);
            break;
        }
        s->text = text;
        if (i % 7 < 5)
            closed.push_back(s);
    }
    static const int arrowStyles[] = {1, 2, 4};
    for (size_t i = 0; i + 1 < closed.size() && canvas->arrows.size() < size_t(n / 2); ++i) {
        // Neighbours on the grid and, every few, a shape on the next row.
        Shape* head = (i % 4 == 3 && i + 14 < closed.size()) ? closed[i + 14] : closed[i + 1];
        auto* a = new Arrow(closed[i], head, arrowStyles[i % 3]);
        a->canvas = canvas;
        if (i % 5 == 0)
            a->text = words[i % 10];
        canvas->arrows.push_back(a);
    }
    // Every hundredth closed shape becomes the single member of a cluster around it.
    for (size_t i = 50; i < closed.size() && int(canvas->clusters.size()) < n / 100; i += 100) {
        Shape* m = closed[i];
        auto* c = static_cast<Cluster*>(canvas->MakeElement("CLUSTER", m->rect.GetPosition(),
                                                            2 + int(canvas->clusters.size()) % 3));
        c->rect = wxRect(m->rect).Inflate(15, 30);
        c->text = "cluster";
        canvas->MoveIntoCluster(m, c);
        canvas->AppendElement(c);
    }
}

void GenerateGridModel(VorlentCanvas* canvas, int n)
{
    ClearCanvas(canvas);
    canvas->solidColour = false;
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(n * 1.25))));
    const int pitch = 196;
    std::vector<Shape*> boxes;
    boxes.reserve(n);
    for (int i = 0; i < n; ++i) {
        const wxPoint centre(110 + (i % columns) * pitch, 90 + (i / columns) * pitch);
        Shape* s = i % 10 == 9 ? canvas->AddHexagon(centre) : canvas->AddRectangle(centre, 0);
        s->text = wxString::Format("box %d", i + 1);
        boxes.push_back(s);
    }
    // Every other box points to its right-hand neighbour.
    for (int i = 0; i + 1 < n && int(canvas->arrows.size()) < n / 2; i += 2) {
        if ((i + 1) % columns == 0)
            continue;
        auto* a = new Arrow(boxes[i], boxes[i + 1], 1);
        a->canvas = canvas;
        canvas->arrows.push_back(a);
    }
}
