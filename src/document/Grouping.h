// Grouping the selected shapes of a model into tidy arrangements, and making, dissolving and
// re-arranging clusters. These operations ask nothing and draw nothing: they say how they went,
// and the canvas's commands tell the user.
#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class Model;
class Shape;
class Cluster;

// How grouping the selection went.
enum class GroupOutcome {
    Arranged,
    NothingSelected,
    // Shapes of different kinds cannot share one arrangement.
    MixedKinds,
    // A kind that has no arrangement (free lines).
    NotArranged,
};
struct GroupResult {
    GroupOutcome outcome;
    // Around the arranged shapes; empty when nothing was arranged.
    wxRect bounds;
};

// Arranges the selection by its kind: hexagons in a honeycomb, rectangles and circles in a grid.
GroupResult ArrangeSelection(Model& model);
void ArrangeInGrid(Model& model);
void ArrangeHexagons(Model& model);
void ArrangeFlatHexagons(Model& model);
// Arranges the selection and makes a cluster of it around the arrangement, placed at the first
// free place; null when the selection cannot become one.
Cluster* ClusterSelection(Model& model, int style, GroupOutcome* outcome = nullptr);
// Gives a cluster its title and raises it over the title band; an empty title changes nothing.
void TitleCluster(Model& model, Cluster* cluster, const wxString& title);
// Re-arranges one cluster around its members, or every selected cluster for null.
std::vector<GroupOutcome> ReorganiseClusters(Model& model, Cluster* cluster);
// Dissolves every selected cluster, its members staying where they are.
void UnclusterSelection(Model& model);
// The first free top-left position for a rectangle of that size among the top-level shapes and
// clusters other than excluded, or (-1, -1). The search covers the model's placement area, or
// the view's visible area where that is larger.
wxPoint FindFreePlace(const Model& model, const wxSize& size, const Shape* excluded);
// Moves every selected element once, however often it stands in the selection; a member whose
// cluster moves too goes with its cluster only.
void MoveSelectionBy(Model& model, const wxPoint& delta);
