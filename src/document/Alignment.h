// Lining selected shapes up on the first one, and collapsing or expanding every cluster of a
// model: operations over elements that ask nothing and draw nothing.
#pragma once

#include <vector>

class Shape;
class Model;

enum class AlignEdge { Left, HorizontalCentre, Right, Top, VerticalCentre, Bottom };

// Moves every shape after the first so that the given edge or centre lines up with the first
// one's (the reference is the first selected, not the outermost). A shape that stands in the list
// twice, or is the reference itself, moves once or not at all. Returns whether anything moved.
bool AlignShapes(const std::vector<Shape*>& shapes, AlignEdge edge);

// Collapsing hides a cluster's members and shrinks it by 100 on every side; expanding undoes
// that. Clusters already in the asked state are left alone. Returns whether any cluster changed.
bool CollapseAllClusters(Model& model);
bool ExpandAllClusters(Model& model);
