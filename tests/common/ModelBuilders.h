// Small builders of model contents for tests: shapes with a given box, arrows, clusters and a
// selection, made through the model's own doors.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace build {

inline Shape* Rectangle(Model* model, const wxRect& r, int style = 0)
{
    Shape* s = model->AddRectangle(wxPoint(0, 0), style);
    s->rect = r;
    return s;
}

inline Shape* Circle(Model* model, const wxRect& r)
{
    Shape* s = model->AddCircle(wxPoint(0, 0));
    s->rect = r;
    return s;
}

// A real hexagon moved so that its box starts at pos.
inline Shape* Hexagon(Model* model, const wxPoint& pos, bool flat = false)
{
    Shape* s =
        flat ? model->AddFlatHexagon(wxPoint(300, 300)) : model->AddHexagon(wxPoint(300, 300));
    s->MoveBy(pos - s->rect.GetPosition());
    return s;
}

// A hexagon whose box is given directly, as a model file may hold it.
inline Shape* HexagonBox(Model* model, const wxRect& r)
{
    Shape* s = model->AddHexagon(wxPoint(300, 300));
    s->rect = r;
    return s;
}

inline Arrow* Connect(Model* model, Shape* tail, Shape* head, int style = 1,
                      const wxString& text = wxString())
{
    auto* a = new Arrow(tail, head, style);
    a->model = model;
    a->text = text;
    model->arrows.push_back(a);
    return a;
}

// An arrow that its ends know too, as one the model reads or the mouse draws: what deleting an
// end, undo and snapshots have to follow.
inline Arrow* ConnectAtBothEnds(Model* model, Shape* tail, Shape* head, int style = 1)
{
    Arrow* a = Connect(model, tail, head, style);
    for (Shape* end : {tail, head})
        if (std::find(end->arrows.begin(), end->arrows.end(), a) == end->arrows.end())
            end->arrows.push_back(a);
    return a;
}

inline Cluster* MakeCluster(Model* model, const std::vector<Shape*>& members, int style,
                            const wxRect& r)
{
    auto* c =
        static_cast<Cluster*>(model->MakeElement(ElementKind::Cluster, r.GetPosition(), style));
    c->rect = r;
    for (Shape* m : members)
        model->MoveIntoCluster(m, c);
    model->AppendElement(c);
    return c;
}

// A cluster whose box is the members' boxes with a 60-pixel margin.
inline Cluster* ClusterAround(Model* model, const std::vector<Shape*>& members, int style = 2)
{
    auto* c = static_cast<Cluster*>(model->MakeElement(ElementKind::Cluster, wxPoint(0, 0), style));
    wxRect box;
    for (Shape* m : members) {
        box = box.IsEmpty() ? m->rect : box.Union(m->rect);
        model->MoveIntoCluster(m, c);
    }
    c->rect = box.Inflate(60, 60);
    model->AppendElement(c);
    return c;
}

inline void SelectAll(Model* model, const std::vector<Shape*>& shapes)
{
    for (Shape* s : shapes)
        model->Select(s);
}

// Each shape's box position relative to the first one's.
inline std::vector<wxPoint> Offsets(const std::vector<Shape*>& shapes)
{
    std::vector<wxPoint> out;
    for (Shape* s : shapes)
        out.push_back(s->rect.GetPosition() - shapes.front()->rect.GetPosition());
    return out;
}

// Where an element stands in its model: "S3" (shapes), "C1" (clusters), "C1.2" (a member).
inline wxString Where(const Model* m, const Shape* s)
{
    int i = 0;
    for (Shape* t : m->shapes) {
        if (t == s)
            return wxString::Format("S%d", i);
        ++i;
    }
    i = 0;
    for (Cluster* cl : m->clusters) {
        if (cl == s)
            return wxString::Format("C%d", i);
        for (size_t k = 0; k < cl->members.size(); ++k)
            if (cl->members[k] == s)
                return wxString::Format("C%d.%zu", i, k);
        ++i;
    }
    return "?";
}

// The builders as members of a test fixture whose `model` they fill.
template <typename Fixture> class Builders : public Fixture {
protected:
    Shape* Rectangle(const wxRect& r, int style = 0)
    {
        return build::Rectangle(Model_(), r, style);
    }
    Shape* Circle(const wxRect& r) { return build::Circle(Model_(), r); }
    Shape* Hexagon(const wxPoint& pos, bool flat = false)
    {
        return build::Hexagon(Model_(), pos, flat);
    }
    Shape* HexagonBox(const wxRect& r) { return build::HexagonBox(Model_(), r); }
    Arrow* Connect(Shape* tail, Shape* head) { return build::Connect(Model_(), tail, head); }
    Cluster* MakeCluster(const std::vector<Shape*>& members, int style, const wxRect& r)
    {
        return build::MakeCluster(Model_(), members, style, r);
    }
    void SelectAll(const std::vector<Shape*>& shapes) { build::SelectAll(Model_(), shapes); }
    static std::vector<wxPoint> Offsets(const std::vector<Shape*>& shapes)
    {
        return build::Offsets(shapes);
    }

private:
    Model* Model_() { return this->model; }
};

} // namespace build
