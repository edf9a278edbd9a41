// The lifecycle of a model's elements: every element is made, numbered, appended, moved into or
// out of a cluster, adopted from a copy and destroyed here, so that the lists and the pointers
// kept to elements (the selection, and through the listener a window's own) always agree with
// what exists.
#include "model/Model.h"

#include "model/ForEachElement.h"
#include "model/ModelEdit.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/ElementFactory.h"

const ViewRecord Model::plainView;

Model::Model(const ModelDefaults& defaults_) : defaults(defaults_)
{
}

Model::~Model()
{
    listener = nullptr;
    DestroyAllElementsWithoutUndo();
}

void Model::Changed()
{
    if (listener)
        listener->ModelChanged();
}

Shape* Model::MakeElement(ElementKind kind, const wxPoint& pt, int style)
{
    return NewElement(kind, pt, style, this);
}

void Model::AppendElement(Shape* element)
{
    if (!element)
        return;
    wxASSERT(element->model == this);
    if (element->Kind() == ElementKind::Cluster)
        clusters.push_back(static_cast<Cluster*>(element));
    else if (element->Kind() == ElementKind::Arrow)
        arrows.push_back(static_cast<Arrow*>(element));
    else
        shapes.push_back(element);
}

void Model::NumberElement(Shape* element)
{
    element->number = ++lastNumber;
}

Shape* Model::AddElement(ElementKind kind, const wxPoint& pt, int style)
{
    Shape* element = MakeElement(kind, pt, style);
    if (!element)
        return nullptr;
    // Free titles and lines are labels and drawings, not ideas; a cluster is numbered by none.
    if (kind != ElementKind::Title && kind != ElementKind::Line && kind != ElementKind::Cluster) {
        NumberElement(element);
        element->fontsize = defaults.shapeFontSize;
    }
    AppendElement(element);
    Changed();
    modified = true;
    return element;
}

Arrow* Model::AddArrow(Shape* tail, Shape* head, ArrowStyle arrowStyle)
{
    if (!tail || !head)
        return nullptr;
    // Routing attaches the arrow to both ends, hidden or not.
    auto* arrow = new Arrow(tail, head, arrowStyle);
    arrow->model = this;
    arrows.push_back(arrow);
    return arrow;
}

bool Model::AdoptElement(Shape* copy)
{
    // A copy of an arrow is a plain shape without ends (only whole-model copies keep arrows):
    // it cannot stand in the arrows list.
    if (!copy || copy->Kind() == ElementKind::Arrow || dynamic_cast<Arrow*>(copy))
        return false;
    copy->Adopt(this);
    AppendElement(copy);
    return true;
}

void Model::MoveIntoCluster(Shape* shape, Cluster* cluster)
{
    if (!shape || !cluster || shape == cluster || shape->Kind() == ElementKind::Cluster ||
        shape->Kind() == ElementKind::Arrow)
        return;
    if (shape->IsClustered && shape->cluster) {
        if (shape->cluster == cluster)
            return;
        RemoveFrom(shape->cluster->members, shape);
        shape->IsClustered = false;
        shape->cluster = nullptr;
    }
    RemoveFrom(shapes, shape);
    cluster->AddMember(shape);
}

void Model::TakeOutOfCluster(Shape* member)
{
    if (!member || !member->IsClustered)
        return;
    if (member->cluster)
        RemoveFrom(member->cluster->members, member);
    member->IsClustered = false;
    member->cluster = nullptr;
    // A member of a collapsed cluster is hidden; once free, nothing would show it again.
    member->IsVisible = true;
    shapes.push_back(member);
}

void Model::DestroyElementWithoutUndo(Shape* element)
{
    if (!element || element->deleting)
        return;
    if (element->Kind() == ElementKind::Arrow) {
        DeleteArrow(static_cast<Arrow*>(element));
        return;
    }
    if (element->Kind() == ElementKind::Cluster) {
        RemoveFrom(clusters, static_cast<Cluster*>(element));
    } else if (element->IsClustered && element->cluster) {
        RemoveFrom(element->cluster->members, element);
    } else {
        RemoveFrom(shapes, element);
    }
    // The destructor lets go of the element's arrows and, for a cluster, of its members, and
    // tells this model to forget every one of them.
    DestroyOwned(element);
}

void Model::TakeElementsFrom(Model& other)
{
    for (Shape* s : other.shapes)
        s->model = this;
    for (Cluster* c : other.clusters) {
        c->model = this;
        for (Shape* member : c->members)
            member->model = this;
    }
    for (Arrow* a : other.arrows)
        a->model = this;
    other.selection.clear();
    shapes.splice(shapes.end(), other.shapes);
    clusters.splice(clusters.end(), other.clusters);
    arrows.splice(arrows.end(), other.arrows);
}

void Model::DestroyAllElementsWithoutUndo()
{
    selection.clear();
    // Arrows first: a shape or cluster then has no arrow left to let go of, whatever joins what.
    while (!arrows.empty()) {
        Arrow* a = arrows.back();
        arrows.pop_back();
        DestroyOwned(a);
    }
    while (!shapes.empty()) {
        Shape* s = shapes.back();
        shapes.pop_back();
        DestroyOwned(s);
    }
    while (!clusters.empty()) {
        Cluster* c = clusters.back();
        clusters.pop_back();
        DestroyOwned(c);
    }
}

void Model::DeleteSelection()
{
    if (selection.empty())
        return;
    ModelEdit edit(*this);
    // Destroying one element can destroy others (a cluster its members, a shape its arrows);
    // ForgetElement takes each of them out of the selection as it goes, so always take the
    // first one left rather than walking a list that changes under us.
    while (!selection.empty()) {
        Shape* element = selection.front();
        selection.erase(selection.begin());
        element->SetSelectedLook(false);
        DestroyElementWithoutUndo(element);
    }
}

void Model::DeleteCluster(Cluster* cluster)
{
    if (!cluster)
        return;
    ModelEdit edit(*this);
    DestroyElementWithoutUndo(cluster);
}

void Model::DeleteArrow(Arrow* arrow)
{
    if (!arrow || arrow->deleting)
        return;
    RemoveFrom(arrows, arrow);
    DestroyOwned(arrow);
}

void Model::ForgetElement(Shape* element)
{
    selection.erase(std::remove(selection.begin(), selection.end(), element), selection.end());
    if (listener)
        listener->ElementForgotten(element);
}

Shape* Model::ElementAt(const wxPoint& pt, const Shape* skipTop, const Shape* skipAny) const
{
    for (Shape* s : shapes)
        if (s != skipTop && s != skipAny && s->HitTest(pt))
            return s;
    for (Cluster* c : clusters) {
        if (!c->HitTest(pt))
            continue;
        for (Shape* m : c->members)
            if (m != skipAny && m->HitTest(pt))
                return m;
        if (c != skipAny)
            return c;
    }
    for (Arrow* a : arrows)
        if (a != skipAny && a->HitTest(pt))
            return a;
    return nullptr;
}

void Model::BringToFront(Shape* element)
{
    if (!element || element->IsClustered)
        return;
    if (element->Kind() == ElementKind::Cluster) {
        auto* c = static_cast<Cluster*>(element);
        if (RemoveFrom(clusters, c))
            clusters.push_back(c);
        shapesOnTop = false;
    } else if (element->Kind() == ElementKind::Arrow) {
        shapesOnTop = true;
    } else {
        if (RemoveFrom(shapes, element))
            shapes.push_back(element);
        shapesOnTop = true;
    }
}

void Model::Select(Shape* element)
{
    if (!element) {
        for (Shape* s : shapes)
            Select(s);
        Changed();
        return;
    }
    element->SetSelectedLook(true);
    if (std::find(selection.begin(), selection.end(), element) == selection.end()) {
        selection.push_back(element);
        shapesOnTop = true;
    }
    Changed();
}

void Model::Unselect(Shape* element)
{
    if (!element) {
        // Arrows and cluster members can be selected too; leaving one red after "unselect all"
        // would lie.
        ForEachElement(*this, [](Shape* s) { s->SetSelectedLook(false); });
        selection.clear();
    } else {
        element->SetSelectedLook(false);
        selection.erase(std::remove(selection.begin(), selection.end(), element), selection.end());
    }
    Changed();
}

void Model::SetShapeColour(const wxColour& colour)
{
    defaults.shapeColour = colour;
    for (Shape* s : selection)
        s->fillColor = colour;
    Changed();
}

void Model::SetTextColour(const wxColour& colour)
{
    defaults.textColour = colour;
    for (Shape* s : selection)
        s->textColor = colour;
    Changed();
}

bool Model::SaveUndoState()
{
    if (listener && !listener->BeforeUndoRecord())
        return false;
    undoHistory.Record(*this);
    return true;
}

bool Model::Undo()
{
    // The elements are replaced by copies: the old ones are destroyed, and with them every
    // pointer kept to them. The model differs from what was saved, so closing must offer to
    // save it.
    const bool undone = undoHistory.Undo(*this);
    if (undone)
        modified = true;
    Changed();
    return undone;
}

bool Model::Redo()
{
    const bool redone = undoHistory.Redo(*this);
    if (redone)
        modified = true;
    Changed();
    return redone;
}
