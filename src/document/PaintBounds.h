// Where an element can leave ink when it draws itself, so that painting can skip the elements
// that cannot touch the visible area without changing a single pixel of the result.
#pragma once

#include <wx/gdicmn.h>

class Shape;

// A box, in model coordinates, that holds everything the element draws. It is generous rather
// than tight: text may spill out of a shape (a word wider than the shape is never broken), an
// arrow's text sits beside it and a curve bows away from its end points.
// pixelsPerPoint converts a font's point size into model pixels.
wxRect DrawingBounds(Shape* element, double pixelsPerPoint);

// Whether the element's drawing bounds meet area: the same answer, found for a closed shape far
// from the area without looking at its words.
bool DrawingReaches(Shape* element, double pixelsPerPoint, const wxRect& area);
