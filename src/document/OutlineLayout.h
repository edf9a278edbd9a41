// Lays an outline out as a tree growing left to right: each level a column, children in their
// order from top to bottom beside their parent, no two boxes overlapping. The vertical placement
// is the tidy-tree layout of Reingold and Tilford in its linear-time form (Walker's algorithm as
// corrected by Buchheim, Juenger and Leipert): every subtree is laid out once, pushed below its
// left neighbours only as far as their contours need, and a parent is centred on its first and
// last child. Plain geometry, no model: the import places shapes with it and tests call it.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

struct Outline;

struct TreeSpacing {
    // Between the columns of two levels, and between neighbours in a column.
    int levelGap = 80;
    int siblingGap = 20;
    // The tallest the picture may be, in pixels: well inside the coordinates a model file holds.
    // A taller tree sets its top-level subtrees side by side in bands, and a parent whose
    // children alone are taller wraps them into columns of its own, all in their order.
    int maxHeight = 900000;
};

// The box of every node of the outline, by index, for boxes of the given sizes (one per node);
// the highest box starts at origin.y and the first column at origin.x. Nodes are centred in
// their level's column, which is as wide as its widest box. A tree taller than
// spacing.maxHeight is set in columns no taller (see TreeSpacing), its subtrees short enough
// kept as drawn.
std::vector<wxRect> LayOutTree(const Outline& outline, const std::vector<wxSize>& sizes,
                               const wxPoint& origin, const TreeSpacing& spacing = TreeSpacing());
