// Grouping the selected shapes into tidy arrangements, and making, dissolving and re-arranging
// clusters. These operations ask nothing: they say how they went, and the canvas's commands
// (GroupingCommands.cpp) tell the user. The arrangements themselves are plain geometry
// (GroupingLayouts), and so is the free-place search (FreePlace).
#include <algorithm>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/FreePlace.h"
#include "document/GroupingLayouts.h"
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
    return s->ObjName != "CLUSTER" && s->ObjName != "ARROW";
}

} // namespace

GroupResult VorlentCanvas::ArrangeSelection()
{
    selection.erase(std::remove(selection.begin(), selection.end(), nullptr), selection.end());
    if (selection.empty())
        return {GroupOutcome::NothingSelected, wxRect()};
    if (selection.size() == 1)
        return {GroupOutcome::Arranged, selection.front()->rect};

    // Free titles are labels, not part of any arrangement: they stay where they are.
    for (auto it = selection.begin(); it != selection.end();) {
        if ((*it)->ObjName == "TITLE") {
            (*it)->SetSelectedLook(false);
            it = selection.erase(it);
        } else {
            ++it;
        }
    }
    Refresh();
    const bool sameKind =
        !selection.empty() && std::all_of(selection.begin(), selection.end(), [&](const Shape* s) {
            return s->ObjName == selection.front()->ObjName;
        });
    if (!sameKind)
        return {GroupOutcome::MixedKinds, wxRect()};

    SaveUndoState();
    const wxString kind = selection.front()->ObjName;
    if (kind == "HEX") {
        ArrangeHexagons();
    } else if (kind == "FLATHEX") {
        ArrangeFlatHexagons();
    } else if (kind == "RECTANGLE" || kind == "CIRCLE") {
        ArrangeInGrid();
    } else {
        Refresh();
        return {GroupOutcome::NotArranged, wxRect()};
    }
    wxRect bounds = Enclosing(selection);
    if (kind == "FLATHEX") {
        bounds.y -= kFlatHexagonMargin;
        bounds.height += 2 * kFlatHexagonMargin;
    }
    Refresh();
    return {GroupOutcome::Arranged, bounds};
}

void VorlentCanvas::ArrangeInGrid()
{
    if (selection.empty())
        return;
    const wxRect first = selection.front()->rect;
    const std::vector<wxPoint> places = GridLayout(selection.size(), first.GetSize());
    // The grid also gives every shape the first one's size, so the shapes are placed directly
    // rather than moved.
    for (size_t i = 1; i < selection.size(); ++i)
        selection[i]->rect = wxRect(first.GetPosition() + places[i], first.GetSize());
    // Arrows are re-routed once every shape has its place, or they would keep pointing at
    // where their shapes were.
    for (Shape* s : selection)
        for (Arrow* arrow : s->arrows)
            arrow->Reroute();
}

void VorlentCanvas::ArrangeHexagons()
{
    if (!selection.empty())
        MoveToPlaces(selection, HexagonLayout(selection.size(), selection.front()->rect.GetSize()));
}

void VorlentCanvas::ArrangeFlatHexagons()
{
    if (!selection.empty())
        MoveToPlaces(selection,
                     FlatHexagonLayout(selection.size(), selection.front()->rect.GetSize()));
}

Cluster* VorlentCanvas::ClusterSelection(int style, GroupOutcome* outcome)
{
    SaveUndoState();
    const GroupResult grouped = ArrangeSelection();
    if (outcome)
        *outcome = grouped.outcome;
    const wxRect group = grouped.bounds;
    const bool canCluster =
        std::all_of(selection.begin(), selection.end(), [](Shape* s) { return CanBeMember(s); });
    Cluster* cluster = nullptr;
    if (group.width > kMinClusterGroup && group.height > kMinClusterGroup && canCluster &&
        !selection.empty()) {
        const wxRect outline(group.x - kClusterMarginX, group.y - kClusterMarginY,
                             group.width + 2 * kClusterMarginX, group.height + 2 * kClusterMarginY);
        cluster = static_cast<Cluster*>(MakeElement("CLUSTER", outline.GetPosition(), style));
        cluster->rect = outline;
        // A member of another cluster moves over: one shape has one owner.
        for (Shape* s : std::vector<Shape*>(selection))
            MoveIntoCluster(s, cluster);
        Unselect(nullptr);
        AppendElement(cluster);

        const wxPoint place = FindFreePlace(outline.GetSize(), cluster);
        if (place != wxPoint(-1, -1))
            cluster->MoveBy(wxPoint(place.x - outline.x, place.y - outline.y + kTitleShift));
        shapesOnTop = false;
    }
    activeShape = nullptr;
    Refresh();
    modified = true;
    return cluster;
}

void VorlentCanvas::TitleCluster(Cluster* cluster, const wxString& title)
{
    if (!cluster || title.empty())
        return;
    cluster->text = title;
    // The title band sits on the top edge; the members stay where they are.
    cluster->rect.y -= kTitleShift;
    Refresh();
}

void VorlentCanvas::UnclusterSelection()
{
    SetMode(ID_UNCLUSTER);
    std::vector<Cluster*> chosen;
    for (Shape* s : selection)
        if (s && s->ObjName == "CLUSTER")
            chosen.push_back(static_cast<Cluster*>(s));
    for (Cluster* cluster : chosen) {
        SaveUndoState();
        while (!cluster->members.empty())
            TakeOutOfCluster(cluster->members.front());
        // The cluster's own arrows go with it.
        DestroyElementWithoutUndo(cluster);
    }
    activeShape = nullptr;
    Refresh();
    modified = true;
}

std::vector<GroupOutcome> VorlentCanvas::ReorganiseClusters(Cluster* cluster)
{
    std::vector<GroupOutcome> outcomes;
    std::vector<Cluster*> chosen;
    if (cluster) {
        chosen.push_back(cluster);
    } else {
        for (Shape* s : selection)
            if (s && s->ObjName == "CLUSTER")
                chosen.push_back(static_cast<Cluster*>(s));
    }
    // Grouping works on the selection; what the user had selected comes back afterwards, so
    // that no member stays selected without showing it (a Delete would then remove it).
    const std::vector<Shape*> userSelection = selection;
    for (Cluster* c : chosen) {
        // The last member dragged out leaves nothing to arrange.
        if (c->members.empty())
            continue;
        selection.assign(c->members.begin(), c->members.end());
        const GroupResult grouped = ArrangeSelection();
        outcomes.push_back(grouped.outcome);
        const wxRect group = grouped.bounds;
        // A group that failed keeps the cluster where it is instead of shrinking it to a
        // margin around the origin.
        if (group.width <= 0 || group.height <= 0)
            continue;
        const int margin = c->style == 4 ? kEllipseMargin : kReorganiseMargin;
        c->rect = wxRect(group.x - margin, group.y - margin, group.width + 2 * margin,
                         group.height + 2 * margin);
        if (cluster && !c->text.empty())
            c->rect.y -= kTitleShift;
    }
    selection = userSelection;
    activeShape = nullptr;
    for (Arrow* arrow : arrows)
        arrow->Reroute();
    Refresh();
    return outcomes;
}

wxPoint VorlentCanvas::FindFreePlace(const wxSize& size, Shape* excluded)
{
    std::vector<wxRect> occupied;
    occupied.reserve(shapes.size() + clusters.size());
    for (Shape* s : shapes)
        if (s && s != excluded)
            occupied.push_back(s->rect);
    for (Cluster* c : clusters)
        if (c && c != excluded)
            occupied.push_back(c->rect);
    wxSize area = placementArea;
    area.IncTo(GetClientSize());
    return FindFreePlaceIn(occupied, area, size);
}
