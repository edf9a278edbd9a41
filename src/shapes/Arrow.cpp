#include "shapes/Arrow.h"
#include "shapes/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <wx/debug.h>

#include "model/Model.h"
#include "shapes/Cluster.h"

namespace {

// Where an arrow meets an end: the end itself, or, while the end is hidden in its collapsed
// cluster, the cluster's outline. The arrow still belongs to the end (and the file says so).
Shape* DrawnEnd(Shape* end)
{
    if (end && end->IsClustered && end->cluster && !end->IsVisible && !end->cluster->IsExpanded &&
        !end->cluster->deleting)
        return end->cluster;
    return end;
}

// Centres closer than this both ways leave no room for a stairs route.
constexpr int kStairsMinDistance = 20;
// The bow of a curved arrow, and the tolerances of hit testing.
constexpr int kCurveBowDip = 100;
constexpr double kLineTolerance = 3;
constexpr int kCurveToleranceDip = 5;
constexpr int kCurveChords = 30;
// A coordinate that older model files use for "no point".
constexpr int kNoPoint = 65535;
// No sane model reaches this far; a point beyond it means the geometry went wrong.
constexpr int kFarCoordinate = 10000;
constexpr double kPi = 3.14159265358979323846;

wxPoint Centre(const wxRect& r)
{
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

// Halving that rounds toward minus infinity, where C++ division truncates toward zero.
int FloorHalf(int v)
{
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

// A rectangle from its top-left corner and a width and height that may be negative, kept
// normalised: the same box as the one spanned by its two opposite corners.
wxRect Corridor(int x, int y, int w, int h)
{
    const int x2 = x + w - 1;
    const int y2 = y + h - 1;
    return wxRect(std::min(x, x2), std::min(y, y2), std::abs(x2 - x) + 1, std::abs(y2 - y) + 1);
}

void Attach(Arrow* arrow, Shape* shape)
{
    // Looked for from the back, where a new arrow was put when it was made.
    if (std::find(shape->arrows.rbegin(), shape->arrows.rend(), arrow) == shape->arrows.rend())
        shape->arrows.push_back(arrow);
}

// Where the segment from..to leaves the shape's outline, or `fallback` when it does not.
wxPoint OutlinePoint(Shape* shape, const wxPoint& from, const wxPoint& to, const wxPoint& fallback)
{
    wxPoint out = fallback;
    if (!shape->IntersectOutline(Segment(from, to), out))
        out = fallback;
    return out;
}

} // namespace

int StairsKind(const wxPoint& tc, const wxPoint& hc)
{
    const int dx = hc.x - tc.x;
    const int dy = hc.y - tc.y;
    const bool farX = std::abs(dx) >= kStairsMinDistance;
    const bool farY = std::abs(dy) >= kStairsMinDistance;
    if (farX && farY)
        return (dy <= 0 ? 4 : 8) | (dx <= 0 ? 1 : 2);
    if (farX)
        return 16 | (dx <= 0 ? 1 : 2);
    if (farY)
        return 32 | (dy <= 0 ? 4 : 8);
    return 0;
}

double UprightTextAngle(double dx, double dy)
{
    double a = std::atan2(dy, dx);
    if (a > kPi / 2 || a < -kPi / 2)
        a += kPi;
    return a;
}

wxRealPoint CurveControlPoint(const wxPoint& p0, const wxPoint& p2, double bow)
{
    const double dx = p2.x - p0.x;
    const double dy = p2.y - p0.y;
    const double len = std::hypot(dx, dy);
    wxRealPoint c((p0.x + p2.x) / 2.0, (p0.y + p2.y) / 2.0);
    if (len != 0) {
        c.x += bow * dy / len;
        c.y -= bow * dx / len;
    }
    return c;
}

wxRealPoint CurvePoint(const wxRealPoint& p0, const wxRealPoint& c, const wxRealPoint& p2, double t)
{
    const double u = 1 - t;
    return wxRealPoint(u * u * p0.x + 2 * u * t * c.x + t * t * p2.x,
                       u * u * p0.y + 2 * u * t * c.y + t * t * p2.y);
}

Arrow::Arrow(Shape* tail, Shape* head, ArrowStyle style_)
    : Shape(wxPoint(0, 0), 0, nullptr), arrowStyle(StyleNumber(style_)), tailShape(tail),
      headShape(head)
{
    kind = ElementKind::Arrow;
    font = ElementFont(12, false);
    // On no list yet: put at the end of its ends' lists now, the routing finds it there at once
    // instead of looking through every other arrow of a shape that has thousands.
    // An arrow missing an end is never routed, so never listed.
    if (tail && head && !tail->deleting)
        tail->arrows.push_back(this);
    if (tail && head && head != tail && !head->deleting)
        head->arrows.push_back(this);
    Reroute();
}

void Arrow::Reroute()
{
    if (!tailShape || !headShape) {
        hidden = true;
        return;
    }
    if (Style() == ArrowStyle::Stairs)
        RouteStairs();
    else
        RouteStraight();
    UpdateHidden();
}

Arrow::~Arrow()
{
    // Whoever deletes an arrow must not leave its ends pointing at it.
    // Each end lists the arrow once (a shape joined to itself, once in all). The search starts
    // from the back: arrows mostly go in the reverse of the order they came, as
    // when a whole model is destroyed, and a shape with thousands of arrows made that quadratic.
    for (Shape* end : {tailShape, headShape == tailShape ? nullptr : headShape}) {
        if (end && !end->deleting) {
            auto& list = end->arrows;
            const auto last = std::find(list.rbegin(), list.rend(), this);
            if (last != list.rend())
                list.erase(std::next(last).base());
        }
    }
}

wxRect* Arrow::GetBoundingRect()
{
    if (hidden)
        return nullptr;
    if (Style() == ArrowStyle::Straight) {
        const wxPoint ends[] = {tailPt, headPt};
        rect = BoundingBox(ends, 2);
    } else if (Style() == ArrowStyle::Stairs || IsCurved(Style())) {
        rect = BoundingBox(controlPts, 4);
    }
    return &rect;
}

void Arrow::LayoutText()
{
    const double zoom = model ? model->View().zoom : 1.0;
    const wxSize ts = MeasureText(text, static_cast<int>(12 * zoom));
    // The box is far wider than the text so that the editor placed in it has room to type.
    const int width = ts.x + DipToPixels(200, model);
    const int d = width / 2;
    wxPoint p;
    switch (Style()) {
    case ArrowStyle::Straight:
        p = wxPoint(static_cast<int>((tailPt.x + headPt.x) / 2.0),
                    static_cast<int>((tailPt.y + headPt.y) / 2.0));
        break;
    case ArrowStyle::Stairs:
        p = wxPoint((controlPts[1].x + controlPts[2].x) / 2,
                    (controlPts[1].y + controlPts[2].y) / 2);
        break;
    case ArrowStyle::CurvedAlt:
    case ArrowStyle::Curved: {
        const wxRealPoint c = CurveControlPoint(tailPt, headPt, DipToPixels(kCurveBowDip, model));
        const wxRealPoint m = CurvePoint(wxRealPoint(tailPt), c, wxRealPoint(headPt), 0.5);
        p = wxPoint(static_cast<int>(m.x), static_cast<int>(m.y));
        break;
    }
    default:
        return;
    }
    textRect = wxRect(p.x - d, p.y - ts.y, width, ts.y);
}

bool Arrow::HitTest(const wxPoint& pt)
{
    // A hidden arrow keeps the points of its last route; it must not be found where nothing
    // is drawn.
    if (!IsVisible || hidden)
        return false;
    // Hit testing runs over every arrow on every mouse move: first a box that holds the whole
    // look (a curve stays inside the triangle of its end points and control point).
    auto outside = [&pt](std::initializer_list<wxRealPoint> pts, double tolerance) {
        double x0 = pts.begin()->x, y0 = pts.begin()->y, x1 = x0, y1 = y0;
        for (const wxRealPoint& p : pts) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return pt.x < x0 - tolerance || pt.x > x1 + tolerance || pt.y < y0 - tolerance ||
               pt.y > y1 + tolerance;
    };
    if (Style() == ArrowStyle::Stairs) {
        if (outside({controlPts[0], controlPts[1], controlPts[2], controlPts[3]}, kLineTolerance))
            return false;
        for (int i = 0; i < 3; ++i)
            if (DistanceToSegment(Segment(controlPts[i], controlPts[i + 1]), pt) <= kLineTolerance)
                return true;
        return false;
    }
    if (IsCurved(Style())) {
        // Style 3 is drawn as the same curve, so it is hit along the curve too.
        const wxRealPoint p0(tailPt), p2(headPt);
        const wxRealPoint c = CurveControlPoint(tailPt, headPt, DipToPixels(kCurveBowDip, model));
        const double tolerance = DipToPixels(kCurveToleranceDip, model);
        if (outside({p0, c, p2}, tolerance))
            return false;
        wxRealPoint prev = p0;
        for (int i = 1; i <= kCurveChords; ++i) {
            const wxRealPoint p = CurvePoint(p0, c, p2, static_cast<double>(i) / kCurveChords);
            if (DistanceToSegment(Segment(prev.x, prev.y, p.x, p.y), pt) <= tolerance)
                return true;
            prev = p;
        }
        return false;
    }
    if (outside({tailPt, headPt}, kLineTolerance))
        return false;
    return DistanceToSegment(Segment(tailPt, headPt), pt) <= kLineTolerance;
}

void Arrow::RouteStraight()
{
    if (!tailShape || !headShape)
        return;
    Attach(this, headShape);
    Attach(this, tailShape);
    Shape* tail = DrawnEnd(tailShape);
    Shape* head = DrawnEnd(headShape);
    const wxPoint tc = Centre(tail->rect);
    const wxPoint hc = Centre(head->rect);
    tailPt = OutlinePoint(tail, tc, hc, tc);
    headPt = OutlinePoint(head, hc, tc, hc);
    const wxPoint m((tailPt.x + headPt.x) / 2, (tailPt.y + headPt.y) / 2);
    controlPts[0] = tailPt;
    controlPts[1] = m;
    controlPts[2] = m;
    controlPts[3] = headPt;
    GetBoundingRect();
}

void Arrow::RouteStairs()
{
    // Attached even when hidden: a hidden arrow is still the ends' arrow, and an end deleted
    // later must find it in its list, or the arrow would keep pointing at freed memory.
    if (headShape && !headShape->deleting)
        Attach(this, headShape);
    if (tailShape && !tailShape->deleting)
        Attach(this, tailShape);
    hidden = EndsHideArrow();
    if (hidden)
        return;

    Shape* tail = DrawnEnd(tailShape);
    Shape* head = DrawnEnd(headShape);
    const wxRect& t = tail->rect;
    const wxRect& h = head->rect;
    const int tx = t.x, ty = t.y, tr = t.x + t.width - 1, tb = t.y + t.height - 1;
    const int hx = h.x, hy = h.y, hr = h.x + h.width - 1, hb = h.y + h.height - 1;
    const wxPoint tc = Centre(t);
    const wxPoint hc = Centre(h);
    const int dx = hc.x - tc.x;
    const int dy = hc.y - tc.y;

    stairsKind = StairsKind(tc, hc);
    if (stairsKind == 0) {
        hidden = true;
        return;
    }

    wxPoint cp[4];
    wxRect corridor;
    switch (stairsKind) {
    case 5:
    case 6:
    case 9:
    case 10: {
        const bool headAbove = stairsKind == 5 || stairsKind == 6;
        const bool gap = headAbove ? ty > hb : hy > tb;
        if (gap) {
            // Up or down out of the tail, across in the middle of the gap, into the head.
            const int upperBottom = headAbove ? hb : tb;
            const int lowerTop = headAbove ? ty : hy;
            const int my = lowerTop - FloorHalf(lowerTop - upperBottom);
            cp[1] = wxPoint(tc.x, my);
            cp[2] = wxPoint(hc.x, my);
        } else {
            // Sideways out of the tail, up or down between the facing edges, into the head.
            int mx;
            if (stairsKind == 5)
                mx = (tx + hr) / 2;
            else if (stairsKind == 9)
                mx = tx - FloorHalf(tx - hr);
            else
                mx = hx - FloorHalf(hx - tr);
            cp[1] = wxPoint(mx, tc.y);
            cp[2] = wxPoint(mx, hc.y);
        }
        cp[0] = OutlinePoint(tail, tc, cp[1], tc);
        cp[3] = OutlinePoint(head, hc, cp[2], hc);
        switch (stairsKind) {
        case 5:
            corridor = gap ? Corridor(hc.x, hb, tc.x - hc.x + 1, ty - hb + 1)
                           : Corridor(hr, hc.y, tx - hr + 1, tc.y - hc.y + 1);
            break;
        case 6:
            corridor = gap ? Corridor(tc.x, hb, dx + 1, ty - hb + 1)
                           : Corridor(tr, hc.y, hx - tr + 1, tc.y - hc.y + 1);
            break;
        case 9:
            corridor = gap ? Corridor(hc.x, tb, tc.x - hc.x + 1, hy - tb + 1)
                           : Corridor(hr, tc.y, tx - hr + 1, dy + 1);
            break;
        default:
            corridor = gap ? Corridor(tc.x, tb, dx + 1, hy - tb + 1)
                           : Corridor(tr, tc.y, hx - tr + 1, dy + 1);
            break;
        }
        break;
    }
    default: {
        // Level or aligned: one straight run between the outlines.
        cp[0] = OutlinePoint(tail, tc, hc, tc);
        cp[3] = OutlinePoint(head, tc, hc, hc);
        wxPoint mid;
        if (stairsKind == 36)
            mid = wxPoint((tc.x + hc.x) / 2, (hb + ty) / 2);
        else if (stairsKind == 40)
            mid = wxPoint((tc.x + hc.x) / 2, (tb + hy) / 2);
        else
            mid = wxPoint((cp[0].x + cp[3].x) / 2, (cp[0].y + cp[3].y) / 2);
        cp[1] = cp[2] = mid;
        switch (stairsKind) {
        case 17:
            corridor = Corridor(hr, hc.y - 2, tx - hr + 1, tc.y - hc.y + 5);
            break;
        case 18:
            corridor = Corridor(tr, tc.y - 2, hx - tr + 1, 5);
            break;
        case 36:
            corridor = Corridor(tc.x - 2, hb, 5, ty - hb + 1);
            break;
        default:
            corridor = Corridor(tc.x - 2, tb, hc.x - tc.x + 5, hy - tb + 1);
            break;
        }
        break;
    }
    }

    for (int i = 0; i < 4; ++i)
        controlPts[i] = cp[i];
    anchor = tailPt;
    tailPt = cp[0];
    headPt = cp[3];
    rect = corridor;
}

bool Arrow::EndsHideArrow()
{
    if (!tailShape || tailShape->deleting)
        return true;
    // Two members hidden in the same collapsed cluster: the arrow would run inside it.
    if (headShape && DrawnEnd(tailShape) == DrawnEnd(headShape))
        return true;
    if (DrawnEnd(tailShape)->rect.Contains(FindHeadPt()))
        return true;
    if (!headShape || headShape->deleting)
        return true;
    if (DrawnEnd(headShape)->rect.Contains(FindTailPt()))
        return true;
    return false;
}

bool Arrow::UpdateHidden()
{
    hidden = EndsHideArrow();
    // A stairs arrow whose centres are too close has no route; its control points are those
    // of an older route, so it must stay hidden even when the shapes do not overlap.
    if (!hidden && Style() == ArrowStyle::Stairs &&
        StairsKind(Centre(DrawnEnd(tailShape)->rect), Centre(DrawnEnd(headShape)->rect)) == 0)
        hidden = true;
    return hidden;
}

wxPoint Arrow::FindHeadPt()
{
    wxPoint pt;
    if (headShape && !headShape->deleting) {
        Shape* head = DrawnEnd(headShape);
        const wxPoint c = Centre(head->rect);
        pt = c;
        if (!head->IntersectOutline(Segment(c, tailPt), pt)) {
            const wxPoint corner(rect.x + rect.width - 1, rect.y + rect.height - 1);
            pt = OutlinePoint(head, c, corner, c);
        }
    } else if (headPt.x == kNoPoint || headPt.y == kNoPoint) {
        pt = wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1);
    } else {
        pt = headPt;
    }
    wxASSERT_MSG_AT(pt.x < kFarCoordinate, "headPt.x < 10000", __FILE__, __LINE__,
                    "Arrow::FindHeadPt");
    wxASSERT_MSG_AT(pt.y < kFarCoordinate, "headPt.y < 10000", __FILE__, __LINE__,
                    "Arrow::FindHeadPt");
    return pt;
}

wxPoint Arrow::FindTailPt()
{
    wxPoint pt;
    if (tailShape && !tailShape->deleting) {
        Shape* tail = DrawnEnd(tailShape);
        const wxPoint c = Centre(tail->rect);
        pt = c;
        if (!tail->IntersectOutline(Segment(c, headPt), pt))
            pt = OutlinePoint(tail, c, wxPoint(rect.x, rect.y), c);
    } else if (tailPt.x == kNoPoint || tailPt.y == kNoPoint) {
        pt = wxPoint(rect.x, rect.y);
    } else {
        pt = tailPt;
    }
    wxASSERT_MSG_AT(pt.x < kFarCoordinate, "tailPt.x < 10000", __FILE__, __LINE__,
                    "Arrow::FindTailPt");
    wxASSERT_MSG_AT(pt.y < kFarCoordinate, "tailPt.y < 10000", __FILE__, __LINE__,
                    "Arrow::FindTailPt");
    return pt;
}
