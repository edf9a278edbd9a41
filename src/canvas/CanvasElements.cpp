// The lifecycle of a model's elements: every element is made, numbered, appended, moved into or
// out of a cluster, adopted from a copy and destroyed here, so that the canvas's lists and the
// pointers it keeps (selection, activeShape, editedShape) always agree with what exists.
#include <algorithm>

#include "canvas/NoteFrame.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/ElementFactory.h"

CanvasModel* ModelOf(VorlentCanvas* canvas)
{
    return canvas;
}

const CanvasModel* ModelOf(const VorlentCanvas* canvas)
{
    return canvas;
}

void ElementClipboard::Add(Shape* copy)
{
    if (copy)
        elements.push_back(copy);
}

void ElementClipboard::Clear()
{
    // The copies hold no arrows and belong to no canvas: nothing else points at them.
    for (Shape* s : elements)
        DestroyOwned(s);
    elements.clear();
}

Shape* VorlentCanvas::MakeElement(const wxString& kind, const wxPoint& pt, int style)
{
    return NewElement(kind, pt, style, this);
}

void VorlentCanvas::AppendElement(Shape* element)
{
    if (!element)
        return;
    wxASSERT(element->canvas == this);
    if (element->ObjName == wxS("CLUSTER"))
        clusters.push_back(static_cast<Cluster*>(element));
    else if (element->ObjName == wxS("ARROW"))
        arrows.push_back(static_cast<Arrow*>(element));
    else
        shapes.push_back(element);
}

void VorlentCanvas::NumberElement(Shape* element)
{
    element->number = ++lastNumber;
}

Shape* VorlentCanvas::AddElement(const wxString& kind, const wxPoint& pt, int style)
{
    Shape* element = MakeElement(kind, pt, style);
    if (!element)
        return nullptr;
    // Free titles and lines are labels and drawings, not ideas; a cluster is numbered by none.
    if (kind != wxS("TITLE") && kind != wxS("LINE") && kind != wxS("CLUSTER")) {
        NumberElement(element);
        element->fontsize = shapeFontSize;
    }
    AppendElement(element);
    Refresh();
    modified = true;
    return element;
}

Shape* VorlentCanvas::AddCircle(const wxPoint& pt)
{
    return AddElement("CIRCLE", pt);
}

Shape* VorlentCanvas::AddRectangle(const wxPoint& pt, int style)
{
    return AddElement("RECTANGLE", pt, style);
}

Shape* VorlentCanvas::AddHexagon(const wxPoint& pt)
{
    return AddElement("HEX", pt);
}

Shape* VorlentCanvas::AddFlatHexagon(const wxPoint& pt)
{
    return AddElement("FLATHEX", pt);
}

Arrow* VorlentCanvas::AddArrow(Shape* tail, Shape* head, int arrowStyle)
{
    if (!tail || !head)
        return nullptr;
    // Routing attaches the arrow to both ends, hidden or not.
    auto* arrow = new Arrow(tail, head, arrowStyle);
    arrow->canvas = this;
    arrows.push_back(arrow);
    return arrow;
}

bool VorlentCanvas::AdoptElement(Shape* copy)
{
    // A copy of an arrow is a plain shape without ends (only whole-model copies keep arrows):
    // it cannot stand in the arrows list.
    if (!copy || copy->ObjName == wxS("ARROW") || dynamic_cast<Arrow*>(copy))
        return false;
    copy->Adopt(this);
    AppendElement(copy);
    return true;
}

void VorlentCanvas::MoveIntoCluster(Shape* shape, Cluster* cluster)
{
    if (!shape || !cluster || shape == cluster || shape->ObjName == wxS("CLUSTER") ||
        shape->ObjName == wxS("ARROW"))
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

void VorlentCanvas::TakeOutOfCluster(Shape* member)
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

void VorlentCanvas::DestroyElementWithoutUndo(Shape* element)
{
    if (!element || element->deleting)
        return;
    if (element->ObjName == wxS("ARROW")) {
        DeleteArrow(static_cast<Arrow*>(element));
        return;
    }
    if (element->ObjName == wxS("CLUSTER")) {
        RemoveFrom(clusters, static_cast<Cluster*>(element));
    } else if (element->IsClustered && element->cluster) {
        RemoveFrom(element->cluster->members, element);
    } else {
        RemoveFrom(shapes, element);
    }
    // The destructor lets go of the element's arrows and, for a cluster, of its members, and
    // tells this canvas to forget every one of them.
    DestroyOwned(element);
}

void VorlentCanvas::DestroyAllElementsWithoutUndo()
{
    selection.clear();
    activeShape = nullptr;
    editedShape = nullptr;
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

void VorlentCanvas::DeleteShape(Shape* element)
{
    if (!element)
        return;
    SaveUndoState();
    Cluster* owner = element->IsClustered ? element->cluster : nullptr;
    Unselect(element);
    DestroyElementWithoutUndo(element);
    // The members left close up around the gap.
    if (owner)
        ReorganiseCluster(owner);
    modified = true;
    Refresh();
}

void VorlentCanvas::DeleteSelection()
{
    if (selection.empty())
        return;
    SaveUndoState();
    // Destroying one element can destroy others (a cluster its members, a shape its arrows);
    // ForgetElement takes each of them out of the selection as it goes, so always take the
    // first one left rather than walking a list that changes under us.
    while (!selection.empty()) {
        Shape* element = selection.front();
        selection.erase(selection.begin());
        element->SetSelectedLook(false);
        DestroyElementWithoutUndo(element);
    }
    modified = true;
    Refresh();
}

void VorlentCanvas::DeleteCluster(Cluster* cluster)
{
    if (!cluster)
        return;
    SaveUndoState();
    DestroyElementWithoutUndo(cluster);
    modified = true;
    Refresh();
}

void VorlentCanvas::DeleteArrow(Arrow* arrow)
{
    if (!arrow || arrow->deleting)
        return;
    RemoveFrom(arrows, arrow);
    DestroyOwned(arrow);
}

void VorlentCanvas::ForgetElement(Shape* element)
{
    NoteFrame::ForgetElement(element);
    selection.erase(std::remove(selection.begin(), selection.end(), element), selection.end());
    if (activeShape == element)
        activeShape = nullptr;
    if (editedShape == element)
        editedShape = nullptr;
}
