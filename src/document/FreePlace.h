// The free-place search: the first top-left position, row by row from the top and left to right
// within a row, where a rectangle of a given size fits inside an area without overlapping any of
// the rectangles already there. New clusters, pasted elements and imported shapes go there.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

// The reference search, one pixel row after the other: in each row it starts at x = 0 and, when
// the candidate overlaps a rectangle (the first one in list order), jumps to that rectangle's
// right edge and tests again. (-1, -1) when the rectangle fits nowhere. It is slow on a full
// canvas and is kept to check FindFreePlaceIn against.
wxPoint FindFreePlaceScan(const std::vector<wxRect>& occupied, const wxSize& area,
                          const wxSize& size);

// The same answer as FindFreePlaceScan, found by looking only at the rows and columns where a
// place can open up (y = 0 or a bottom edge, x = 0 or a right edge).
wxPoint FindFreePlaceIn(const std::vector<wxRect>& occupied, const wxSize& area,
                        const wxSize& size);
