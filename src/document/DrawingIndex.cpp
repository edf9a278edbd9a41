#include "document/DrawingIndex.h"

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
    if (!seenAny || seenRevision != revision || seenBoxes != boxes) {
        seenAny = true;
        seenRevision = revision;
        seenBoxes = boxes;
        return nullptr;
    }
    Build(model, pixelsPerPoint, clustersFirst);
    builtRevision = revision;
    builtBoxes = boxes;
    return &entries;
}

unsigned long DrawingIndex::BoxesNow()
{
    return Shape::BoxesLaidOut();
}

void DrawingIndex::Clear()
{
    entries.clear();
    entries.shrink_to_fit();
    built = false;
    seenAny = false;
}

void DrawingIndex::Build(const Model& model, double pixelsPerPoint, bool clustersFirst)
{
    entries.clear();
    entries.reserve(ElementCount(model));
    auto add = [&](Shape* s, bool topLevelList) {
        const bool skipped = topLevelList && s->IsClustered;
        entries.push_back({s, skipped ? wxRect() : DrawingBounds(s, pixelsPerPoint), skipped});
    };
    auto addShapes = [&] {
        for (Shape* s : model.shapes)
            add(s, true);
    };
    auto addClusters = [&] {
        for (Cluster* c : model.clusters)
            add(c, false);
    };
    if (clustersFirst) {
        addClusters();
        addShapes();
    } else {
        addShapes();
        addClusters();
    }
    for (Arrow* a : model.arrows)
        add(a, false);
    built = true;
    builtPixelsPerPoint = pixelsPerPoint;
    builtClustersFirst = clustersFirst;
    builtCount = entries.size();
}
