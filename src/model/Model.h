// Model: one idea diagram, apart from any window. It owns every element in three lists, keeps
// the selection, the numbering, the modified flag, the defaults new elements take and the undo
// history, and is the one door through which elements are made, adopted, moved into or out of
// clusters and destroyed. A canvas owns one and shows it; the batch tools, the file reader and
// writer and every model operation work on it with no window at all.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "model/ElementList.h"
#include "model/ModelDefaults.h"
#include "model/UndoSnapshot.h"
#include "model/ViewRecord.h"
#include "shapes/ElementKind.h"

class Shape;
class Cluster;
class Arrow;

// Whoever shows a model hears of it here: the model itself knows no window.
class ModelListener {
public:
    virtual ~ModelListener() = default;
    // An element is being destroyed: no pointer to it may stay behind.
    virtual void ElementForgotten(Shape* element) {}
    // Something that shows has changed: a window repaints.
    virtual void ModelChanged() {}
    // Asked before an undo state is recorded; false leaves the history as it is (a window whose
    // text editor holds a text that no element holds yet).
    virtual bool BeforeUndoRecord() { return true; }
};

class Model {
public:
    explicit Model(const ModelDefaults& defaults = ModelDefaults());
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    ~Model();

    // --- Making elements. ---

    // A new element of the kind (a rectangle with its RectangleStyle number, a cluster with its
    // ClusterOutline number), centred on pt (a title starts at pt, a line is the point pt), of
    // this model and carrying its defaults. It has no number and is in no list yet. Null for an
    // arrow: AddArrow makes those.
    Shape* MakeElement(ElementKind kind, const wxPoint& pt, int style = 0);
    // Puts an element of this model (made or adopted) into the list its kind belongs to.
    void AppendElement(Shape* element);
    // Hands out the next number to the element.
    void NumberElement(Shape* element);
    // What the tools and the operations that build models call: MakeElement, then a number for
    // every kind but free titles, lines and clusters, appended; the model is modified.
    Shape* AddElement(ElementKind kind, const wxPoint& pt, int style = 0);
    Shape* AddCircle(const wxPoint& pt) { return AddElement(ElementKind::Circle, pt); }
    Shape* AddRectangle(const wxPoint& pt, RectangleStyle corners)
    {
        return AddElement(ElementKind::Rectangle, pt, StyleNumber(corners));
    }
    // The same by the style's number, while callers move to the styles.
    Shape* AddRectangle(const wxPoint& pt, int style)
    {
        return AddElement(ElementKind::Rectangle, pt, style);
    }
    Shape* AddHexagon(const wxPoint& pt) { return AddElement(ElementKind::Hexagon, pt); }
    Shape* AddFlatHexagon(const wxPoint& pt) { return AddElement(ElementKind::FlatHexagon, pt); }
    // An arrow of this model from tail to head, attached to both and appended.
    Arrow* AddArrow(Shape* tail, Shape* head, ArrowStyle style);
    // The same by the style's number, as a model file holds it.
    Arrow* AddArrow(Shape* tail, Shape* head, int style)
    {
        return AddArrow(tail, head, static_cast<ArrowStyle>(style));
    }
    // Gives a copy that belongs to no model (a clone, from the clipboard or a snapshot) to this
    // model and appends it; a cluster's members come with it. Its arrows are not carried over.
    // False, leaving the copy with the caller, for the copy of an arrow, which has no ends.
    bool AdoptElement(Shape* copy);

    // --- Cluster membership: one owner per shape. ---
    // Makes a top-level shape, or a member of another cluster, a member of cluster.
    void MoveIntoCluster(Shape* shape, Cluster* cluster);
    // Makes a member a top-level shape again, visible, at the end of the shapes.
    void TakeOutOfCluster(Shape* member);

    // --- Destroying elements. ---
    // These record an undo state first and mark the model modified: a user's edit.
    void DeleteSelection();
    void DeleteCluster(Cluster* cluster);
    // Takes one element out of the model and destroys it with everything it owns (a cluster's
    // members) and every arrow attached to it. Records nothing.
    void DestroyElementWithoutUndo(Shape* element);
    // Destroys every element and empties the lists and the selection. Records nothing.
    void DestroyAllElementsWithoutUndo();
    // Moves every element of other (made with the same defaults, normally just read) to the end
    // of this model's lists; other is left empty. Records nothing.
    void TakeElementsFrom(Model& other);
    // Takes an arrow out of the model and destroys it. Records nothing.
    void DeleteArrow(Arrow* arrow);
    // Called by an element as it is destroyed, so that no pointer to it stays behind.
    void ForgetElement(Shape* element);

    // --- Selection and order. ---
    // The element under pt in the order of the lists: top-level shapes, then clusters (a member
    // before its cluster), then arrows. skipTop is passed over among the top-level shapes,
    // skipAny everywhere.
    Shape* ElementAt(const wxPoint& pt, const Shape* skipTop = nullptr,
                     const Shape* skipAny = nullptr) const;
    void BringToFront(Shape* element);
    // Null selects every top-level shape, or unselects everything.
    void Select(Shape* element);
    void Unselect(Shape* element);
    // The colour new shapes (texts) take, given to every selected element as well.
    void SetShapeColour(const wxColour& colour);
    void SetTextColour(const wxColour& colour);

    // --- Undo. ---
    // Records the model as it is before an edit. False when whoever shows the model held the
    // recording back: the history's current state then need not be the model as it is.
    bool SaveUndoState();
    // Give back the state before (after) the current one; the model is modified if they did.
    bool Undo();
    bool Redo();

    // --- What elements ask of their model. ---
    const ViewRecord& View() const { return view ? *view : plainView; }
    int DipToPixels(int n) const { return View().DipToPixels(n); }
    int LineWidth() const { return defaults.lineWidth; }
    const wxColour& LineColour() const { return defaults.lineColour; }
    // Tells whoever shows the model that it changed.
    void Changed();

    ElementList<Shape*> shapes;
    ElementList<Cluster*> clusters;
    ElementList<Arrow*> arrows;
    std::vector<Shape*> selection;
    int lastNumber = 0;
    bool modified = false;
    // Top-level shapes are drawn over the clusters (true) or under them.
    bool shapesOnTop = false;
    // Shapes are filled with one colour instead of a gradient; the model file keeps it.
    bool solidColour = false;
    // What new elements of this model take.
    ModelDefaults defaults;
    // Where new clusters, pasted elements and imported shapes are placed: a fixed area, so
    // that a model grown past it does not change where the next element goes.
    wxSize placementArea{2000, 2000};
    // Undo and redo: snapshots of the whole model, arrows included.
    UndoHistory undoHistory;
    // Lent by whoever shows the model; null draws with the plain record.
    const ViewRecord* view = nullptr;
    ModelListener* listener = nullptr;

private:
    static const ViewRecord plainView;
};

// Takes the first occurrence of item out of a list; false when it was not there.
template <typename List, typename T> bool RemoveFrom(List& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
