// Grouping the selected shapes into tidy arrangements, and making, dissolving and re-arranging
// clusters. The arrangements themselves are plain geometry (GroupingLayouts), and so is the
// free-place search (FreePlace).
#include "document/Grouping.h"
#include "model/ModelEdit.h"

#include <algorithm>
#include <unordered_set>

#include "document/FreePlace.h"
#include "document/GroupingLayouts.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace {

// A group must be wider and higher than this to become a cluster.
constexpr int kMinClusterGroup = 100;
// Room around the group when a cluster is made: the title band needs the extra height.
constexpr int kClusterMarginX = 50;
constexpr int kClusterMarginY = 70;
// A new cluster lands this far below its free place, and a titled one is raised by as much.
constexpr int kTitleShift = 20;
// Room around re-arranged members; an ellipse needs more to keep its members off its rim.
constexpr int kEllipseMargin = 100;
constexpr int kReorganiseMargin = 60;
// A flat-hexagon group is taller than its hexagons by this much above and below.
constexpr int kFlatHexagonMargin = 50;

// Places the shapes S1, S2, ... of the selection at their layout places relative to S0,
// moving each with its members, vertices and arrows.
void MoveToPlaces(const std::vector<Shape*>& shapes, const std::vector<wxPoint>& places)
{
    const wxPoint origin = shapes.front()->rect.GetPosition();
    for (size_t i = 1; i < places.size() && i < shapes.size(); ++i)
        shapes[i]->MoveBy(origin + places[i] - shapes[i]->rect.GetPosition());
}

wxRect Enclosing(const std::vector<Shape*>& shapes)
{
    int left = shapes.front()->rect.x, top = shapes.front()->rect.y;
    int right = left + shapes.front()->rect.width, bottom = top + shapes.front()->rect.height;
    for (const Shape* s : shapes) {
        left = std::min(left, s->rect.x);
        top = std::min(top, s->rect.y);
        right = std::max(right, s->rect.x + s->rect.width);
        bottom = std::max(bottom, s->rect.y + s->rect.height);
    }
    return wxRect(left, top, right - left, bottom - top);
}

// A cluster owns its members alone: another cluster or an arrow (which belongs to the arrow
// list) cannot become one.
bool CanBeMember(const Shape* s)
{
    return s->Kind() != ElementKind::Cluster && s->Kind() != ElementKind::Arrow;
}

// Arranging as part of an edit that the caller has opened.
GroupResult ArrangeWithinEdit(Model& model);

} // namespace

GroupResult ArrangeSelection(Model& model)
{
    ModelEdit edit(model);
    return ArrangeWithinEdit(model);
}

namespace {

GroupResult ArrangeWithinEdit(Model& model)
{
    model.selection.erase(std::remove(model.selection.begin(), model.selection.end(), nullptr),
                          model.selection.end());
    if (model.selection.empty())
        return {GroupOutcome::NothingSelected, wxRect()};
    if (model.selection.size() == 1)
        return {GroupOutcome::Arranged, model.selection.front()->rect};

    // Free titles are labels, not part of any arrangement: they stay where they are.
    for (auto it = model.selection.begin(); it != model.selection.end();) {
        if ((*it)->Kind() == ElementKind::Title) {
            (*it)->SetSelectedLook(false);
            it = model.selection.erase(it);
        } else {
            ++it;
        }
    }
    model.Changed();
    const bool sameKind =
        !model.selection.empty() &&
        std::all_of(model.selection.begin(), model.selection.end(),
                    [&](const Shape* s) { return s->Kind() == model.selection.front()->Kind(); });
    if (!sameKind)
        return {GroupOutcome::MixedKinds, wxRect()};

    const ElementKind kind = model.selection.front()->Kind();
    if (kind == ElementKind::Hexagon) {
        ArrangeHexagons(model);
    } else if (kind == ElementKind::FlatHexagon) {
        ArrangeFlatHexagons(model);
    } else if (kind == ElementKind::Rectangle || kind == ElementKind::Circle) {
        ArrangeInGrid(model);
    } else {
        model.Changed();
        return {GroupOutcome::NotArranged, wxRect()};
    }
    wxRect bounds = Enclosing(model.selection);
    if (kind == ElementKind::FlatHexagon) {
        bounds.y -= kFlatHexagonMargin;
        bounds.height += 2 * kFlatHexagonMargin;
    }
    model.Changed();
    return {GroupOutcome::Arranged, bounds};
}

} // namespace

void ArrangeInGrid(Model& model)
{
    if (model.selection.empty())
        return;
    const wxRect first = model.selection.front()->rect;
    const std::vector<wxPoint> places = GridLayout(model.selection.size(), first.GetSize());
    // The grid also gives every shape the first one's size, so the shapes are placed directly
    // rather than moved.
    for (size_t i = 1; i < model.selection.size(); ++i)
        model.selection[i]->rect = wxRect(first.GetPosition() + places[i], first.GetSize());
    // Arrows are re-routed once every shape has its place, or they would keep pointing at
    // where their shapes were.
    for (Shape* s : model.selection)
        for (Arrow* arrow : s->arrows)
            arrow->Reroute();
}

void ArrangeHexagons(Model& model)
{
    if (!model.selection.empty())
        MoveToPlaces(model.selection, HexagonLayout(model.selection.size(),
                                                    model.selection.front()->rect.GetSize()));
}

void ArrangeFlatHexagons(Model& model)
{
    if (!model.selection.empty())
        MoveToPlaces(model.selection, FlatHexagonLayout(model.selection.size(),
                                                        model.selection.front()->rect.GetSize()));
}

Cluster* ClusterSelection(Model& model, int style, GroupOutcome* outcome)
{
    ModelEdit edit(model);
    const GroupResult grouped = ArrangeWithinEdit(model);
    if (outcome)
        *outcome = grouped.outcome;
    const wxRect group = grouped.bounds;
    const bool canCluster = std::all_of(model.selection.begin(), model.selection.end(),
                                        [](Shape* s) { return CanBeMember(s); });
    Cluster* cluster = nullptr;
    if (group.width > kMinClusterGroup && group.height > kMinClusterGroup && canCluster &&
        !model.selection.empty()) {
        const wxRect outline(group.x - kClusterMarginX, group.y - kClusterMarginY,
                             group.width + 2 * kClusterMarginX, group.height + 2 * kClusterMarginY);
        cluster = static_cast<Cluster*>(
            model.MakeElement(ElementKind::Cluster, outline.GetPosition(), style));
        cluster->rect = outline;
        // A member of another cluster moves over: one shape has one owner.
        for (Shape* s : std::vector<Shape*>(model.selection))
            model.MoveIntoCluster(s, cluster);
        model.Unselect(nullptr);
        model.AppendElement(cluster);

        const wxPoint place = FindFreePlace(model, outline.GetSize(), cluster);
        if (place != wxPoint(-1, -1))
            cluster->MoveBy(wxPoint(place.x - outline.x, place.y - outline.y + kTitleShift));
        model.shapesOnTop = false;
    }
    return cluster;
}

void TitleCluster(Model& model, Cluster* cluster, const wxString& title)
{
    if (!cluster || title.empty())
        return;
    cluster->text = title;
    // The title band sits on the top edge; the members stay where they are.
    cluster->rect.y -= kTitleShift;
    model.Changed();
}

void UnclusterSelection(Model& model)
{
    std::vector<Cluster*> chosen;
    for (Shape* s : model.selection)
        if (s && s->Kind() == ElementKind::Cluster)
            chosen.push_back(static_cast<Cluster*>(s));
    // Every chosen cluster goes in one step.
    ModelEdit edit(model);
    for (Cluster* cluster : chosen) {
        while (!cluster->members.empty())
            model.TakeOutOfCluster(cluster->members.front());
        // The cluster's own arrows go with it.
        model.DestroyElementWithoutUndo(cluster);
    }
}

std::vector<GroupOutcome> ReorganiseClusters(Model& model, Cluster* cluster)
{
    std::vector<GroupOutcome> outcomes;
    std::vector<Cluster*> chosen;
    if (cluster) {
        chosen.push_back(cluster);
    } else {
        for (Shape* s : model.selection)
            if (s && s->Kind() == ElementKind::Cluster)
                chosen.push_back(static_cast<Cluster*>(s));
    }
    // Grouping works on the selection; what the user had selected comes back afterwards, so
    // that no member stays selected without showing it (a Delete would then remove it).
    const std::vector<Shape*> userSelection = model.selection;
    // Every chosen cluster in one step.
    ModelEdit edit(model);
    for (Cluster* c : chosen) {
        // The last member dragged out leaves nothing to arrange.
        if (c->members.empty())
            continue;
        model.selection.assign(c->members.begin(), c->members.end());
        const GroupResult grouped = ArrangeWithinEdit(model);
        outcomes.push_back(grouped.outcome);
        const wxRect group = grouped.bounds;
        // A group that failed keeps the cluster where it is instead of shrinking it to a
        // margin around the origin.
        if (group.width <= 0 || group.height <= 0)
            continue;
        const int margin =
            c->Outline() == ClusterOutline::Ellipse ? kEllipseMargin : kReorganiseMargin;
        c->rect = wxRect(group.x - margin, group.y - margin, group.width + 2 * margin,
                         group.height + 2 * margin);
        if (cluster && !c->text.empty())
            c->rect.y -= kTitleShift;
    }
    model.selection = userSelection;
    for (Arrow* arrow : model.arrows)
        arrow->Reroute();
    model.Changed();
    return outcomes;
}

wxPoint FindFreePlace(const Model& model, const wxSize& size, const Shape* excluded)
{
    std::vector<wxRect> occupied;
    occupied.reserve(model.shapes.size() + model.clusters.size());
    for (Shape* s : model.shapes)
        if (s && s != excluded)
            occupied.push_back(s->rect);
    for (Cluster* c : model.clusters)
        if (c && c != excluded)
            occupied.push_back(c->rect);
    wxSize area = model.placementArea;
    area.IncTo(model.View().clientSize);
    return FindFreePlaceIn(occupied, area, size);
}

void MoveSelectionBy(Model& model, const wxPoint& delta)
{
    std::unordered_set<Shape*> seen;
    std::vector<Shape*> distinct;
    for (Shape* s : model.selection)
        if (seen.insert(s).second)
            distinct.push_back(s);
    for (Shape* s : distinct) {
        if (s->IsClustered && s->cluster && seen.count(s->cluster))
            continue;
        s->MoveBy(delta);
    }
}
