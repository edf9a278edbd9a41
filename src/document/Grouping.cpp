// Grouping the selected shapes into tidy arrangements, and making, dissolving and re-arranging
// clusters. The arrangements themselves are plain geometry (GroupingLayouts), and so is the
// free-place search (FreePlace).
#include <algorithm>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "canvas/VorlentCanvas.h"
#include "document/FreePlace.h"
#include "document/GroupingLayouts.h"
#include "frame/CommandIds.h"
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

wxRect VorlentCanvas::GroupSelection()
{
    selection.erase(std::remove(selection.begin(), selection.end(), nullptr), selection.end());
    if (selection.empty()) {
        wxMessageBox("No shapes selected !", "Information", wxOK | wxICON_INFORMATION, this);
        return wxRect();
    }
    if (selection.size() == 1)
        return selection.front()->rect;

    // Free titles are labels, not part of any arrangement: they stay where they are.
    for (auto it = selection.begin(); it != selection.end();) {
        if ((*it)->ObjName == "TITLE") {
            (*it)->selected = false;
            (*it)->penWidth = 1;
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
    if (!sameKind) {
        wxMessageBox(_("Objects should have the same shape to allow grouping!"), _("Error"), wxOK,
                     this);
        return wxRect();
    }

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
        return wxRect();
    }
    wxRect bounds = Enclosing(selection);
    if (kind == "FLATHEX") {
        bounds.y -= kFlatHexagonMargin;
        bounds.height += 2 * kFlatHexagonMargin;
    }
    Refresh();
    return bounds;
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

void VorlentCanvas::CreateCluster(int style)
{
    SaveUndoState();
    const wxRect group = GroupSelection();
    const bool canCluster =
        std::all_of(selection.begin(), selection.end(), [](Shape* s) { return CanBeMember(s); });
    if (group.width > kMinClusterGroup && group.height > kMinClusterGroup && canCluster &&
        !selection.empty()) {
        const wxRect outline(group.x - kClusterMarginX, group.y - kClusterMarginY,
                             group.width + 2 * kClusterMarginX, group.height + 2 * kClusterMarginY);
        auto* cluster = new Cluster(outline.GetPosition(), style);
        cluster->rect = outline;
        cluster->canvas = this;
        cluster->InitDefaults();
        for (Shape* s : std::vector<Shape*>(selection)) {
            // A member of another cluster moves over: one shape has one owner.
            if (s->IsClustered && s->cluster) {
                auto& old = s->cluster->members;
                old.erase(std::remove(old.begin(), old.end(), s), old.end());
                s->IsClustered = false;
                s->cluster = nullptr;
            }
            cluster->AddMember(s);
        }
        Unselect(nullptr);
        clusters.push_back(cluster);

        const wxPoint place = FindFreePlace(outline.GetSize(), cluster);
        if (place != wxPoint(-1, -1))
            cluster->MoveBy(wxPoint(place.x - outline.x, place.y - outline.y + kTitleShift));
        shapesOnTop = false;
        Refresh();

        wxTextEntryDialog ask(this, "Enter a meaningfull title for your newly created cluster :",
                              "Cluster Title", "", wxOK | wxCANCEL | wxCENTRE);
        if (ask.ShowModal() == wxID_OK && !ask.GetValue().empty()) {
            cluster->text = ask.GetValue();
            // The title band sits on the top edge; the members stay where they are.
            cluster->rect.y -= kTitleShift;
        }
    }
    activeShape = nullptr;
    Refresh();
    modified = true;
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
        for (Shape* member : cluster->members) {
            shapes.push_back(member);
            member->IsClustered = false;
            member->cluster = nullptr;
            // Members of a collapsed cluster are hidden; once free, nothing would show them again.
            member->IsVisible = true;
        }
        cluster->members.clear();
        clusters.erase(std::remove(clusters.begin(), clusters.end(), cluster), clusters.end());
        selection.erase(std::remove(selection.begin(), selection.end(), cluster), selection.end());
        // The cluster's own arrows go with it.
        cluster->deleting = true;
        delete cluster;
    }
    activeShape = nullptr;
    Refresh();
    modified = true;
}

void VorlentCanvas::ReorganiseCluster(Cluster* cluster)
{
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
        const wxRect group = GroupSelection();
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
