// Segment geometry for outline intersection and hit testing, kept free of any window so that
// it can be tested and reused on its own.
#pragma once

#include <cstddef>

#include <wx/gdicmn.h>

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    Segment() = default;
    Segment(double ax, double ay, double bx, double by) : x1(ax), y1(ay), x2(bx), y2(by) {}
    Segment(const wxPoint& a, const wxPoint& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}
};

// True when the two segments cross or touch; a touching end point counts as crossing.
bool SegmentsCross(const Segment& a, const Segment& b);

// Intersection of the two lines carrying a and b. out is written whenever the lines are not
// parallel; the result tells whether the point lies on both segments (ends included).
bool SegmentIntersection(const Segment& a, const Segment& b, wxRealPoint& out);

double DistanceToSegment(const Segment& seg, const wxPoint& pt);

// The smallest rectangle holding the n points (n > 0), both edges included.
wxRect BoundingBox(const wxPoint* pts, size_t n);
