// The drawing bounds of every element of a model, in drawing order, kept by a window that paints
// the same model again and again while only its view moves. Culling then reads one compact array
// instead of visiting every element: in a large model most are out of view, and reaching each of
// them in memory cost more than everything the frame drew.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include <wx/gdicmn.h>

class Model;
class Shape;

// Calls visit(element, inTopLevelList) for every element of the model in the order drawing
// meets them: clusters and top-level shapes in the order the model keeps (clusters first, or
// after the shapes), then the arrows. A cluster's member met in the list of top-level shapes is
// met there too; its cluster draws it.
void VisitInDrawingOrder(const Model& model, bool clustersFirst,
                         const std::function<void(Shape*, bool)>& visit);

class DrawingIndex {
public:
    struct Entry {
        Shape* element;
        // Where the element can leave ink, as DrawingBounds finds it.
        wxRect bounds;
        // A member met in the list of top-level shapes: its cluster draws it.
        bool skipped;
    };

    // The entries for the model as it stands at `revision`, drawn with pixelsPerPoint and with
    // the clusters before the top-level shapes or after them; null when the caller is to look at
    // the elements themselves. The owner counts a revision for every change of the model it
    // hears of; the first paint of a revision looks at the elements, and only a second one at
    // the same revision builds the index, so that a drag, which changes the model every frame,
    // never pays for an index it throws away. A model whose lists changed size since, or whose
    // elements' drawing changed their boxes where the index did not see it (Shape::
    // BoxesLaidOut), is never answered from the entries, whatever the revision says.
    std::vector<Entry>* For(const Model& model, double pixelsPerPoint, bool clustersFirst,
                            unsigned long revision);
    // Whoever draws from the entries makes the bounds of each element anew when drawing it
    // changed its box, and then says so: the boxes laid out meanwhile are the index's own.
    void DrawnFrom() { builtBoxes = BoxesNow(); }

    // The model went from revision `from` to `to` by a change of the given elements alone:
    // their places in the drawing order, and every other element, are as they were (a drag
    // moves the dragged elements and reroutes the arrows joined to them, every frame). Entries
    // kept for `from` are brought up to `to` by making those elements' bounds anew. Without
    // them, the first paint at `to` builds the entries at once instead of waiting for a second
    // paint: the next frame of the drag will most likely be another such change. With the
    // entries kept, reach is set to what those elements covered before and cover now, and
    // true is answered: nothing outside it looks any different.
    bool Moved(unsigned long from, unsigned long to, const std::vector<Shape*>& changed,
               wxRect* reach = nullptr);

    // Since `revision`, the given elements were brought to the front of their lists, each list's
    // in the order they stood in it (Model::BringToFront, a selection by area): the entries kept
    // for it follow, and Moved then says what else changed. False, keeping nothing, where they
    // were not kept or the model's lists do not end as the entries then do.
    bool Raised(unsigned long revision, const Model& model, const std::vector<Shape*>& elements);

    // The model went to `revision` by a change the entries cannot follow (clusters drawn before
    // the shapes instead of after them, or the other way): they are dropped, and the first
    // paint at revision builds them anew.
    void Renew(unsigned long revision);

    // Whether entries are kept for revision, as the elements stand.
    bool Holds(unsigned long revision) const
    {
        return built && builtRevision == revision && builtBoxes == BoxesNow();
    }

private:
    static unsigned long BoxesNow();
    void Build(const Model& model, double pixelsPerPoint, bool clustersFirst);

    std::vector<Entry> entries;
    bool built = false;
    unsigned long builtRevision = 0;
    double builtPixelsPerPoint = 0;
    bool builtClustersFirst = false;
    size_t builtCount = 0;
    unsigned long builtBoxes = 0;
    // Where each element's entry is, made when first needed after a build.
    std::unordered_map<const Shape*, size_t> places;
    // A revision whose first paint builds the entries.
    bool buildAtOnce = false;
    unsigned long buildAtOnceRevision = 0;
    // The revision and boxes the last request saw, built or not.
    bool seenAny = false;
    unsigned long seenRevision = 0;
    unsigned long seenBoxes = 0;
};
