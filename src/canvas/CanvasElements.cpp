// What the canvas adds to its model's element lifecycle: the pointers only a window keeps
// (the element being dragged or edited, note pop-ups), a repaint when the model changes, and
// the clipboard shared by every tab.
#include <algorithm>

#include "canvas/NoteFrame.h"
#include "canvas/VorlentCanvas.h"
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
    Refresh();
}

void VorlentCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    ++elementsRevision;
    wxScrolled<wxPanel>::Refresh(eraseBackground, rect);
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
