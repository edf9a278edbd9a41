// The geometry of the magnet that pulls a dragged hexagon against a neighbour: which side of
// the hexagon faces the way it moves, and how far apart two sides are. Plain functions over
// points, apart from any window.
#pragma once

#include <wx/gdicmn.h>

// The shortest distance between segment p1-p2 and segment q1-q2. The closest points are
// truncated to whole pixels before they are measured, as the model's coordinates are whole;
// a segment of no length is measured from its first point.
double SegmentDistance(const wxPoint& p1, const wxPoint& p2, const wxPoint& q1, const wxPoint& q2);

// The side (0 to 5, side k running from vertex k to vertex k + 1) of a hexagon that leads when
// it moves by `step`: pointy-top hexagons in sixths from 0 degrees, flat-top ones in sixths
// from -30 degrees, angles growing clockwise on the screen.
int LeadingSide(const wxPoint& step, bool flat);
