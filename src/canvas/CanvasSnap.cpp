// The magnet: while a single hexagon is dragged with "Snap" on, its leading side is pulled onto
// the facing side of a close hexagon of the same kind.
#include "canvas/Snapping.h"

#include <algorithm>
#include <cmath>

#include "canvas/VorlentCanvas.h"
#include "shapes/Hex.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSnapRangeDip = 50;

double Dot(double ax, double ay, double bx, double by)
{
    return ax * bx + ay * by;
}

double Clamp01(double v)
{
    return std::max(0.0, std::min(1.0, v));
}

bool IsHexagon(const Shape* s)
{
    return s->Kind() == ElementKind::Hexagon || s->Kind() == ElementKind::FlatHexagon;
}

wxRect VerticesBox(const Hex* h)
{
    return BoundingBox(h->vertices.data(), 6);
}

} // namespace

double SegmentDistance(const wxPoint& p1, const wxPoint& p2, const wxPoint& q1, const wxPoint& q2)
{
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const double d2x = q2.x - q1.x, d2y = q2.y - q1.y;
    const double rx = q1.x - p1.x, ry = q1.y - p1.y;
    const double a = Dot(d1x, d1y, d1x, d1y);
    const double e = Dot(d2x, d2y, d2x, d2y);
    if (a == 0 || e == 0)
        return std::hypot(rx, ry);
    const double b = Dot(d1x, d1y, d2x, d2y);
    const double c = Dot(rx, ry, d1x, d1y);
    const double f = Dot(rx, ry, d2x, d2y);
    const double den = a * e - b * b;
    double s = den != 0 ? Clamp01((c * e - f * b) / den) : 0;
    double t = (s * b - f) / e;
    if (t < 0) {
        t = 0;
        s = Clamp01(c / a);
    } else if (t > 1) {
        t = 1;
        s = Clamp01((b + c) / a);
    }
    const wxPoint cp(static_cast<int>(p1.x + s * d1x), static_cast<int>(p1.y + s * d1y));
    const wxPoint cq(static_cast<int>(q1.x + t * d2x), static_cast<int>(q1.y + t * d2y));
    return std::hypot(double(cq.x - cp.x), double(cq.y - cp.y));
}

int LeadingSide(const wxPoint& step, bool flat)
{
    double theta = std::atan2(double(step.y), double(step.x)) * 180 / kPi;
    if (theta < 0)
        theta += 360;
    if (flat)
        theta = std::fmod(theta + 30, 360);
    return std::min(5, static_cast<int>(theta / 60));
}

bool VorlentCanvas::SnapHexagon(Shape* hexagon, int side, int range)
{
    if (!hexagon || !IsHexagon(hexagon) || side < 0 || side > 5)
        return false;
    auto* h = static_cast<Hex*>(hexagon);
    if (h->vertices.size() < 6)
        return false;
    // Sides closer than this already touch: pulling again would only jitter.
    const int minGap = FromDIP(1);
    const wxRect area = VerticesBox(h).Inflate(range, range);
    const int j = (side + 3) % 6;
    double best = range;
    Hex* target = nullptr;
    for (Shape* s : model->shapes) {
        if (s == h || !IsHexagon(s))
            continue;
        // Pointy and flat hexagons do not fit side to side; with both kinds about, none snaps.
        if (s->Kind() != h->Kind())
            return false;
        auto* other = static_cast<Hex*>(s);
        if (other->vertices.size() < 6 || !VerticesBox(other).Intersects(area))
            continue;
        const double d = SegmentDistance(h->vertices[side], h->vertices[(side + 1) % 6],
                                         other->vertices[j], other->vertices[(j + 1) % 6]);
        if (d < best && d > minGap) {
            best = d;
            target = other;
        }
    }
    if (!target)
        return false;
    h->MoveBy(target->vertices[j] - h->vertices[(side + 1) % 6]);
    return true;
}

// One magnet step while a single hexagon is dragged, with the direction of this motion step.
void VorlentCanvas::SnapWhileDragging(const wxPoint& step)
{
    if (!activeShape || !IsHexagon(activeShape))
        return;
    const int side = LeadingSide(step, activeShape->Kind() == ElementKind::FlatHexagon);
    SnapHexagon(activeShape, side, FromDIP(kSnapRangeDip));
}
