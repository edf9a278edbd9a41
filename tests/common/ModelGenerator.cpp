/*
 * Fills models for tests by index arithmetic alone, without random numbers, so that equal sizes
 * give equal contents. Both generators empty the model first, then place shapes on a grid while
 * keeping a local vector of those that arrows may join. The arrows follow from positions in that
 * vector, and GenerateModel wraps a few of the same shapes in clusters last.
 */
#include "ModelGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

void ClearModel(Model* model)
{
    // Goes first, so that the selection holds no pointers to elements deleted below.
    model->selection.clear();
    while (!model->shapes.empty()) {
        Shape* s = model->shapes.front();
        // Each element leaves its list before its delete, so the list holds no dangling pointer
        // while the destructor runs. Testing for empty on each round keeps no iterator that a
        // change to the list could spoil.
        model->shapes.pop_front();
        s->deleting = true;
        delete s;
    }
    while (!model->clusters.empty()) {
        Cluster* c = model->clusters.front();
        model->clusters.pop_front();
        c->deleting = true;
        delete c;
    }
    while (!model->arrows.empty()) {
        Arrow* a = model->arrows.front();
        model->arrows.pop_front();
        a->deleting = true;
        delete a;
    }
    model->lastNumber = 0;
}

void GenerateModel(Model* model, int n)
{
    ClearModel(model);
    static const char* const words[] = {"idea", "market", "growth", "customer", "risk",
                                        "plan", "team",   "budget", "launch",   "vision"};
    // 40 columns keep models of up to 1,800 elements inside 10,000 pixels each way, where
    // arrow end points are expected to stay.
    const int columns = 40;
    std::vector<Shape*> closed;
    closed.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Element 45 falls in column 5 of row 1, at (1350, 340).
        const wxPoint pt(150 + (i % columns) * 240, 120 + (i / columns) * 220);
        const wxString text =
            wxString(words[i % 10]) + " " + words[(i / 10) % 10] + " " + words[(i / 7) % 10];
        Shape* s = nullptr;
        switch (i % 7) {
        case 0:
            s = model->AddHexagon(pt);
            break;
        case 1:
            s = model->AddFlatHexagon(pt);
            break;
        case 2:
            s = model->AddRectangle(pt, 0);
            break;
        case 3:
            s = model->AddRectangle(pt, 2);
            break;
        case 4:
            s = model->AddCircle(pt);
            break;
        case 5:
            s = new Title(text, pt - wxPoint(60, 20), model);
            model->shapes.push_back(s);
            break;
        default:
            s = new Line(pt - wxPoint(80, 40), pt + wxPoint(80, 40), model);
            model->shapes.push_back(s);
            break;
        }
        s->text = text;
        // Remainders 5 and 6 are the title and the line, which never become arrow ends or cluster
        // members.
        if (i % 7 < 5)
            closed.push_back(s);
    }
    static const int arrowStyles[] = {1, 2, 4};
    // Writing i + 1 < size, not i < size - 1, keeps an empty vector from wrapping round to a huge
    // unsigned limit.
    for (size_t i = 0; i + 1 < closed.size() && model->arrows.size() < size_t(n / 2); ++i) {
        // Neighbours on the grid and, every few, a shape on the next row.
        Shape* head = (i % 4 == 3 && i + 14 < closed.size()) ? closed[i + 14] : closed[i + 1];
        auto* a = new Arrow(closed[i], head, arrowStyles[i % 3]);
        a->model = model;
        if (i % 5 == 0)
            a->text = words[i % 10];
        model->arrows.push_back(a);
    }
    // Every hundredth closed shape becomes the single member of a cluster around it.
    for (size_t i = 50; i < closed.size() && int(model->clusters.size()) < n / 100; i += 100) {
        Shape* m = closed[i];
        // The style runs through 2, 3 and 4 with the number of clusters already in the model.
        auto* c = static_cast<Cluster*>(model->MakeElement(
            ElementKind::Cluster, m->rect.GetPosition(), 2 + int(model->clusters.size()) % 3));
        // Inflate changes the rectangle it is called on, so a copy is grown and the member keeps
        // its box. A 100 x 60 member gets a 130 x 120 cluster.
        c->rect = wxRect(m->rect).Inflate(15, 30);
        c->text = "cluster";
        model->MoveIntoCluster(m, c);
        model->AppendElement(c);
    }
}

void GenerateGridModel(Model* model, int n)
{
    ClearModel(model);
    model->solidColour = false;
    // Columns squared is 1.25 n, which gives the 5 to 4 shape: 2,000 boxes make 50 columns and 40
    // rows.
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(n * 1.25))));
    const int pitch = 196;
    std::vector<Shape*> boxes;
    boxes.reserve(n);
    for (int i = 0; i < n; ++i) {
        const wxPoint centre(110 + (i % columns) * pitch, 90 + (i / columns) * pitch);
        Shape* s = i % 10 == 9 ? model->AddHexagon(centre) : model->AddRectangle(centre, 0);
        s->text = wxString::Format("box %d", i + 1);
        boxes.push_back(s);
    }
    // Every other box points to its right-hand neighbour.
    for (int i = 0; i + 1 < n && int(model->arrows.size()) < n / 2; i += 2) {
        // The last box of a row has its successor at the start of the next row. With 20 boxes in 5
        // columns, boxes 4 and 14 are skipped and 8 arrows result.
        if ((i + 1) % columns == 0)
            continue;
        auto* a = new Arrow(boxes[i], boxes[i + 1], 1);
        a->model = model;
        model->arrows.push_back(a);
    }
}
