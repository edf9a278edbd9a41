/*
 * Moves shapes by deltas measured from one fixed rectangle, and switches clusters between their
 * two sizes while showing or hiding their members. Both operations change the given elements in
 * place and report whether anything changed. SetExpanded does the work of both public cluster
 * functions.
 */
#include "document/Alignment.h"

#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

bool AlignShapes(const std::vector<Shape*>& shapes, AlignEdge edge)
{
    if (shapes.size() < 2)
        return false;
    Shape* reference = shapes.front();
    const wxRect r = reference->rect;
    bool moved = false;
    for (size_t i = 1; i < shapes.size(); ++i) {
        Shape* s = shapes[i];
        // Selected twice, the reference would move off itself with the centring rules.
        if (s == reference)
            continue;
        const wxRect& b = s->rect;
        // Integer halves truncate towards zero, as every other layout of the program does.
        wxPoint delta;
        switch (edge) {
        case AlignEdge::Left:
            delta = wxPoint(r.x - b.x, 0);
            break;
        case AlignEdge::HorizontalCentre:
            // The centre is taken between the first and last pixel, hence the - 1: with r.x 10,
            // r.width 100 and b.width 40 it is (20 + 99) / 2 = 59, so s ends up at x = 59 - 20 =
            // 39.
            delta = wxPoint((2 * r.x + r.width - 1) / 2 - b.width / 2 - b.x, 0);
            break;
        case AlignEdge::Right:
            delta = wxPoint(r.x + r.width - b.width - b.x, 0);
            break;
        case AlignEdge::Top:
            delta = wxPoint(0, r.y - b.y);
            break;
        case AlignEdge::VerticalCentre:
            delta = wxPoint(0, (2 * r.y + r.height - 1) / 2 - b.height / 2 - b.y);
            break;
        case AlignEdge::Bottom:
            delta = wxPoint(0, r.y + r.height - b.height - b.y);
            break;
        }
        if (delta != wxPoint(0, 0)) {
            s->MoveBy(delta);
            moved = true;
        }
    }
    return moved;
}

namespace {

bool SetExpanded(Model& model, bool expanded)
{
    bool changed = false;
    const int grow = expanded ? 100 : -100;
    for (Cluster* cluster : model.clusters) {
        // Without this skip, collapsing twice would shrink the cluster by another 100 a side.
        if (cluster->IsExpanded == expanded)
            continue;
        for (Shape* member : cluster->members)
            member->IsVisible = expanded;
        // Member visibility, outline and state are all changed before the arrows are rerouted, so
        // that no arrow is routed against the old ones.
        cluster->rect.Inflate(grow, grow);
        cluster->IsExpanded = expanded;
        // The cluster's own arrows, and its members' arrows, which meet the cluster's outline
        // while the members are hidden.
        for (Arrow* arrow : cluster->arrows)
            arrow->Reroute();
        for (Shape* member : cluster->members)
            for (Arrow* arrow : member->arrows)
                arrow->Reroute();
        changed = true;
    }
    return changed;
}

} // namespace

bool CollapseAllClusters(Model& model)
{
    return SetExpanded(model, false);
}

bool ExpandAllClusters(Model& model)
{
    return SetExpanded(model, true);
}
