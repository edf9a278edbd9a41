// What the canvas adds to its model's element lifecycle: the pointers only a window keeps
// (the element being dragged or edited, note pop-ups), a repaint when the model changes, and
// the clipboard shared by every tab.
#include <algorithm>

#include "canvas/NoteFrame.h"
#include "canvas/VorlentCanvas.h"
#include "model/ForEachElement.h"
#include "model/ModelEdit.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

void ElementClipboard::Add(Shape* copy)
{
    if (copy)
        elements.push_back(copy);
}

void ElementClipboard::Clear()
{
    // The copies hold no arrows and belong to no model: nothing else points at them.
    for (Shape* s : elements)
        DestroyOwned(s);
    elements.clear();
}

void VorlentCanvas::ElementForgotten(Shape* element)
{
    // Whether or not anyone repaints, the element is gone from what the paint may cull by.
    ++elementsRevision;
    NoteFrame::ForgetElement(element);
    if (activeShape == element)
        activeShape = nullptr;
    if (editedShape == element)
        editedShape = nullptr;
}

void VorlentCanvas::ModelChanged()
{
    areaStale = true;
    if (!gatheringChanges)
        Refresh();
}

namespace {

// What looks selected, each cluster member with the cluster that draws it.
void AddSelectedLooks(const Model& model, std::vector<Shape*>& looks)
{
    ForEachElement(model, [&](Shape* s) {
        if (!s->selected)
            return;
        looks.push_back(s);
        if (s->IsClustered && s->cluster)
            looks.push_back(s->cluster);
    });
}

} // namespace

VorlentCanvas::SelectionRepaint::SelectionRepaint(VorlentCanvas& canvas_)
    : canvas(canvas_), shapesOnTopBefore(canvas_.model->shapesOnTop)
{
    AddSelectedLooks(*canvas.model, looksBefore);
    canvas.gatheringChanges = true;
}

void VorlentCanvas::SelectionRepaint::Raised(Shape* element)
{
    // A member keeps its place in its cluster, and arrows are drawn where they always were.
    if (element && !element->IsClustered && element->Kind() != ElementKind::Arrow)
        raised.push_back(element);
}

void VorlentCanvas::SelectionRepaint::Raised(const std::vector<Shape*>& elements)
{
    raised.insert(raised.end(), elements.begin(), elements.end());
}

VorlentCanvas::SelectionRepaint::~SelectionRepaint()
{
    canvas.gatheringChanges = false;
    Model& model = *canvas.model;
    const unsigned long from = canvas.elementsRevision;
    ++canvas.elementsRevision;
    // Clusters drawn before the shapes or after them: the order of everything changed.
    bool kept = model.shapesOnTop == shapesOnTopBefore;
    if (kept && !raised.empty())
        kept = canvas.drawingIndex.Raised(from, model, raised);
    std::vector<Shape*> restyled = std::move(looksBefore);
    AddSelectedLooks(model, restyled);
    restyled.insert(restyled.end(), raised.begin(), raised.end());
    wxRect reach;
    // Without entries kept the next paint builds them, as after a drag's first step.
    if (!kept)
        canvas.drawingIndex.Renew(canvas.elementsRevision);
    if (!kept || !canvas.drawingIndex.Moved(from, canvas.elementsRevision, restyled, &reach)) {
        canvas.wxScrolled<wxPanel>::Refresh();
        return;
    }
    if (!reach.IsEmpty())
        canvas.RefreshModelArea(reach);
}

void VorlentCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    ++elementsRevision;
    wxScrolled<wxPanel>::Refresh(eraseBackground, rect);
}

void VorlentCanvas::RefreshMoved(const std::vector<Shape*>& moved)
{
    // Moving an element changes it, a cluster's members and the cluster a member is drawn
    // with, and reroutes the arrows joined to any of them.
    std::vector<Shape*> changed;
    auto add = [&](Shape* s) {
        changed.push_back(s);
        changed.insert(changed.end(), s->arrows.begin(), s->arrows.end());
    };
    for (Shape* s : moved) {
        add(s);
        if (s->Kind() == ElementKind::Cluster)
            for (Shape* member : static_cast<Cluster*>(s)->members)
                add(member);
        if (s->cluster)
            add(s->cluster);
    }
    const unsigned long from = elementsRevision;
    ++elementsRevision;
    wxRect reach;
    if (!drawingIndex.Moved(from, elementsRevision, changed, &reach)) {
        wxScrolled<wxPanel>::Refresh();
        return;
    }
    // Only where the elements were and are now looks any different: the rest of the window
    // stays as it is, however large the model. The bounds hold all the ink.
    if (!reach.IsEmpty())
        RefreshModelArea(reach);
}

void VorlentCanvas::RefreshPreview(const wxRect& before, const wxRect& after)
{
    // Previews are drawn with a pen 4 units wide centred on the line.
    RefreshModelArea(before.Union(after).Inflate(3));
}

void VorlentCanvas::RefreshModelArea(const wxRect& area)
{
    // The margin is for the rounding to whole pixels either way.
    const wxPoint topLeft = ToDevice(area.GetTopLeft());
    const wxPoint bottomRight = ToDevice(area.GetBottomRight() + wxPoint(1, 1));
    const wxRect device = wxRect(topLeft, bottomRight).Inflate(2);
    wxScrolled<wxPanel>::Refresh(true, &device);
}

void VorlentCanvas::RefreshView()
{
    wxScrolled<wxPanel>::Refresh();
}

void VorlentCanvas::DeleteShape(Shape* element)
{
    if (!element)
        return;
    ModelEdit edit(*model);
    Cluster* owner = element->IsClustered ? element->cluster : nullptr;
    model->Unselect(element);
    model->DestroyElementWithoutUndo(element);
    // The members left close up around the gap.
    if (owner)
        ReorganiseCluster(owner);
}
