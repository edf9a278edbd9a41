/*
 * Plane geometry on segments and points, without any state. SegmentsCross decides by the signs of
 * cross products, and SegmentIntersection computes the point, so callers use the first as a filter
 * for the second.
 */
#include "shapes/Segment.h"

#include <algorithm>
#include <cmath>

namespace {

int Sign(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Cross product of pq and pr: the sign tells on which side of pq the point r lies, and 0 means in
// line. For (0,0), (10,0), (0,5) it is 50.
double Orient(double px, double py, double qx, double qy, double rx, double ry)
{
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
}

} // namespace

bool SegmentsCross(const Segment& a, const Segment& b)
{
    const int s1 = Sign(Orient(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1));
    const int s2 = Sign(Orient(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2));
    // A touching end gives 0, which differs from 1 and -1. Segments on one line give 0 twice and
    // do not count as crossing.
    if (s1 == s2)
        return false;
    const int s3 = Sign(Orient(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1));
    const int s4 = Sign(Orient(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2));
    return s3 != s4;
}

bool SegmentIntersection(const Segment& a, const Segment& b, wxRealPoint& out)
{
    const double d = (a.x1 - a.x2) * (b.y1 - b.y2) - (a.y1 - a.y2) * (b.x1 - b.x2);
    if (d == 0)
        return false;
    const double t = ((a.x1 - b.x1) * (b.y1 - b.y2) - (a.y1 - b.y1) * (b.x1 - b.x2)) / d;
    const double u = -((a.x1 - a.x2) * (a.y1 - b.y1) - (a.y1 - a.y2) * (a.x1 - b.x1)) / d;
    out.x = a.x1 + t * (a.x2 - a.x1);
    out.y = a.y1 + t * (a.y2 - a.y1);
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

double DistanceToSegment(const Segment& seg, const wxPoint& pt)
{
    const double dx = seg.x2 - seg.x1;
    const double dy = seg.y2 - seg.y1;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0)
        return std::hypot(pt.x - seg.x1, pt.y - seg.y1);
    double t = ((pt.x - seg.x1) * dx + (pt.y - seg.y1) * dy) / len2;
    // Beyond either end, the nearest point is that end.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(pt.x - (seg.x1 + t * dx), pt.y - (seg.y1 + t * dy));
}

wxRect BoundingBox(const wxPoint* pts, size_t n)
{
    int x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        x1 = std::max(x1, pts[i].x);
        y1 = std::max(y1, pts[i].y);
    }
    return wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}
