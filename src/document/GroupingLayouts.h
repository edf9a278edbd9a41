// The fixed arrangements of grouped shapes. Each gives, for the shapes S0, S1, ... in selection
// order, the top-left position of each relative to the top-left of S0, whose size (W, H) sets
// every spacing; S0 itself is always at (0, 0).
#pragma once

#include <cstddef>
#include <vector>

#include <wx/gdicmn.h>

// Rectangles and circles: a 2 x 2 block for up to four shapes; from five on, a row of four
// and then rows of three under the last three of them.
std::vector<wxPoint> GridLayout(size_t count, const wxSize& first);

// Pointy hexagons in honeycomb rows: a fixed pattern for 2 to 14 shapes, rows of three
// zig-zagging downwards from 15 on.
std::vector<wxPoint> HexagonLayout(size_t count, const wxSize& first);

// Flat hexagons in honeycomb columns. Only the first 14 shapes have a place; the result holds
// min(count, 14) positions and the others stay where they are.
std::vector<wxPoint> FlatHexagonLayout(size_t count, const wxSize& first);
constexpr size_t kFlatHexagonCapacity = 14;
