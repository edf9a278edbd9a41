/*
 * Keeps an array of element bounds in step with a changing model, so that repeated paints need not
 * work them out again. A paint asks For, which answers from the kept entries, fills them through
 * Build, or returns null. Between paints, Moved refreshes the bounds of the changed entries,
 * Raised reorders entries and Renew drops them. Moved and Raised work only while Holds accepts the
 * revision they are given. Raised leaves that revision as it was, so it has to come before the
 * Moved that advances it.
 */
#include "document/DrawingIndex.h"

#include <algorithm>
#include <unordered_set>

#include "document/PaintBounds.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

size_t ElementCount(const Model& model)
{
    return model.shapes.size() + model.clusters.size() + model.arrows.size();
}

} // namespace

// With nothing kept and the box count steady, the first call at revision 7 notes it and returns
// null, the second builds, and the third finds the entries. A new scale or cluster order at the
// same revision rebuilds without that wait. The pointer leads to the index's own vector, which the
// next build refills.
std::vector<DrawingIndex::Entry>* DrawingIndex::For(const Model& model, double pixelsPerPoint,
                                                    bool clustersFirst, unsigned long revision)
{
    const size_t count = ElementCount(model);
    // Read before Build, so if the count rises during the build, Holds fails until DrawnFrom takes
    // the new one.
    const unsigned long boxes = BoxesNow();
    if (Holds(revision) && builtPixelsPerPoint == pixelsPerPoint &&
        builtClustersFirst == clustersFirst && builtCount == count)
        return &entries;
    const bool atOnce = buildAtOnce && buildAtOnceRevision == revision;
    if (!atOnce && (!seenAny || seenRevision != revision || seenBoxes != boxes)) {
        seenAny = true;
        seenRevision = revision;
        seenBoxes = boxes;
        return nullptr;
    }
    Build(model, pixelsPerPoint, clustersFirst);
    builtRevision = revision;
    builtBoxes = boxes;
    buildAtOnce = false;
    return &entries;
}

bool DrawingIndex::Moved(unsigned long from, unsigned long to, const std::vector<Shape*>& changed,
                         wxRect* reach)
{
    if (!Holds(from)) {
        buildAtOnce = true;
        buildAtOnceRevision = to;
        return false;
    }
    // Union passes over empty rectangles either side.
    wxRect covered;
    if (places.empty()) {
        places.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            places.emplace(entries[i].element, i);
    }
    for (const Shape* s : changed) {
        const auto found = places.find(s);
        // A member kept in its cluster alone has no entry: its cluster's covers it, and whoever
        // moved the member names the cluster as well.
        if (found == places.end())
            continue;
        Entry& entry = entries[found->second];
        if (!entry.skipped) {
            // The old bounds go in before they are overwritten, so that reach also covers the
            // place the element left.
            covered.Union(entry.bounds);
            entry.bounds = DrawingBounds(entry.element, builtPixelsPerPoint);
            covered.Union(entry.bounds);
        }
    }
    builtRevision = to;
    if (reach)
        *reach = covered;
    return true;
}

bool DrawingIndex::Raised(unsigned long revision, const Model& model,
                          const std::vector<Shape*>& elements)
{
    // Equal counts keep the offsets worked out below inside entries.
    if (!Holds(revision) || builtCount != ElementCount(model))
        return false;
    const std::unordered_set<const Shape*> raised(elements.begin(), elements.end());
    // The entries run as drawing meets the lists: one list, the other, then the arrows.
    const size_t shapes = model.shapes.size();
    const size_t clusters = model.clusters.size();
    auto follow = [&](size_t begin, size_t count, const auto& list) {
        const auto first = entries.begin() + begin;
        const auto last = first + count;
        const auto from =
            std::find_if(first, last, [&](const Entry& e) { return raised.count(e.element) != 0; });
        // With entries A B C D and B and D raised, from stands at B and the range becomes A C B D.
        // The partition must be stable, as both groups keep their order.
        const auto moved = std::stable_partition(
            from, last, [&](const Entry& e) { return raised.count(e.element) == 0; });
        if (!places.empty())
            for (auto e = from; e != last; ++e)
                places[e->element] = static_cast<size_t>(e - entries.begin());
        // The list ends with what was raised, as the entries now do.
        auto in = list.rbegin();
        for (auto e = last; e != moved; ++in)
            if (in == list.rend() || *in != (--e)->element)
                return false;
        return true;
    };
    const size_t shapesBegin = builtClustersFirst ? clusters : 0;
    const size_t clustersBegin = builtClustersFirst ? 0 : shapes;
    if (!follow(shapesBegin, shapes, model.shapes) ||
        !follow(clustersBegin, clusters, model.clusters)) {
        // Some entries may already be reordered here, so none can be used until the next build.
        built = false;
        return false;
    }
    return true;
}

void DrawingIndex::Renew(unsigned long revision)
{
    built = false;
    buildAtOnce = true;
    buildAtOnceRevision = revision;
}

unsigned long DrawingIndex::BoxesNow()
{
    return Shape::BoxesLaidOut();
}

// Raised works out entry positions from this order, so the two must change together.
void VisitInDrawingOrder(const Model& model, bool clustersFirst,
                         const std::function<void(Shape*, bool)>& visit)
{
    auto shapes = [&] {
        for (Shape* s : model.shapes)
            visit(s, true);
    };
    auto clusters = [&] {
        for (Cluster* c : model.clusters)
            visit(c, false);
    };
    if (clustersFirst) {
        clusters();
        shapes();
    } else {
        shapes();
        clusters();
    }
    for (Arrow* a : model.arrows)
        visit(a, false);
}

void DrawingIndex::Build(const Model& model, double pixelsPerPoint, bool clustersFirst)
{
    entries.clear();
    places.clear();
    entries.reserve(ElementCount(model));
    // Clustered members get an entry too, with empty bounds, so that entry positions match list
    // positions.
    VisitInDrawingOrder(model, clustersFirst, [&](Shape* s, bool topLevelList) {
        const bool skipped = topLevelList && s->IsClustered;
        entries.push_back({s, skipped ? wxRect() : DrawingBounds(s, pixelsPerPoint), skipped});
    });
    built = true;
    builtPixelsPerPoint = pixelsPerPoint;
    builtClustersFirst = clustersFirst;
    builtCount = entries.size();
}
