// The layout of a new model filled with empty shapes: one block per kind, at most ten shapes in a
// row, each block below the one before.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <wx/gdicmn.h>

class Model;

struct ShapePlace {
    int shapeChoice; // 1 pointy hexagon to 5 circle, as the text import numbers them
    wxPoint point;   // where the model factory puts the shape
};

// The shapes to create, in creation order, for the counts of each kind (pointy hexagons, flat
// hexagons, rectangles, rounded rectangles, circles). dip converts device-independent pixels for
// the model's screen.
std::vector<ShapePlace> NewWithShapesLayout(const std::array<int, 5>& counts,
                                            const std::function<int(int)>& dip);

// Creates the shapes of the layout on the model through its factories.
void FillWithShapes(Model* model, const std::array<int, 5>& counts);
