#include "document/DrawingIndex.h"

#include <algorithm>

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

std::vector<DrawingIndex::Entry>* DrawingIndex::For(const Model& model, double pixelsPerPoint,
                                                    bool clustersFirst, unsigned long revision)
{
    const size_t count = ElementCount(model);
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

bool DrawingIndex::Raised(unsigned long revision, const Model& model, const Shape* element)
{
    if (!Holds(revision) || builtCount != ElementCount(model))
        return false;
    // The entries run as drawing meets the lists: one list, the other, then the arrows.
    const bool cluster = element->Kind() == ElementKind::Cluster;
    const size_t shapes = model.shapes.size();
    const size_t clusters = model.clusters.size();
    size_t begin = 0;
    size_t end = 0;
    if (cluster && !model.clusters.empty() && model.clusters.back() == element) {
        begin = builtClustersFirst ? 0 : shapes;
        end = begin + clusters;
    } else if (!cluster && !model.shapes.empty() && model.shapes.back() == element) {
        begin = builtClustersFirst ? clusters : 0;
        end = begin + shapes;
    }
    size_t at = begin;
    while (at < end && entries[at].element != element)
        ++at;
    if (at == end) {
        built = false;
        return false;
    }
    std::rotate(entries.begin() + at, entries.begin() + at + 1, entries.begin() + end);
    if (!places.empty())
        for (size_t i = at; i < end; ++i)
            places[entries[i].element] = i;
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
    VisitInDrawingOrder(model, clustersFirst, [&](Shape* s, bool topLevelList) {
        const bool skipped = topLevelList && s->IsClustered;
        entries.push_back({s, skipped ? wxRect() : DrawingBounds(s, pixelsPerPoint), skipped});
    });
    built = true;
    builtPixelsPerPoint = pixelsPerPoint;
    builtClustersFirst = clustersFirst;
    builtCount = entries.size();
}
