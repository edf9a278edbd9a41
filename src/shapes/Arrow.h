// Arrow: a connector from a tail element to a head element that re-routes itself whenever
// either end moves, straight, as stairs with two bends, or curved.
#pragma once

#include <vector>

#include "shapes/Shape.h"

class Arrow : public Shape {
public:
    Arrow(Shape* tail, Shape* head, ArrowStyle style);
    // A style by its number, as a model file holds it; any number is kept.
    Arrow(Shape* tail, Shape* head, int styleNumber)
        : Arrow(tail, head, static_cast<ArrowStyle>(styleNumber))
    {
    }
    ~Arrow() override;

    wxRect* GetBoundingRect() override;
    void Save(XmlWriter& out) override;
    void Load(const XmlElement& node) override;
    void LayoutText() override;
    bool HitTest(const wxPoint& pt) override;
    void Draw(wxDC& dc, wxGraphicsContext* gc) override;
    void LayOutTexts(wxDC& dc, wxGraphicsContext* gc) override { Draw(dc, gc); }
    void DrawOnDC(wxDC& dc) override;

    // Routes the arrow again in its own style between its ends and decides whether it shows;
    // an arrow that lost an end cannot be routed and is hidden.
    void Reroute();
    void RouteStraight();
    void RouteStairs();
    bool UpdateHidden();
    wxPoint FindHeadPt();
    wxPoint FindTailPt();
    // Angle at which the text of a straight arrow (tail to head) or a stairs arrow (its middle
    // stretch, controlPts[1] to [2]) is drawn: along the arrow and never upside down.
    double TextAngle(const wxPoint& from, const wxPoint& to) const;

    // The field keeps any number a file or a caller gave; the tools make only the named ones.
    ArrowStyle Style() const { return static_cast<ArrowStyle>(arrowStyle); }

    wxPoint tailPt;
    wxPoint headPt;
    wxPoint controlPts[4];
    int stairsKind = 0;
    int arrowStyle = 1;
    Shape* tailShape = nullptr;
    Shape* headShape = nullptr;
    double headLength = 10.0;
    double headAngle = 0.5235987755982988;
    bool hidden = false;

private:
    // The overlap test of UpdateHidden without the stairs distance rule.
    bool EndsHideArrow();
    // Open V at tip for an arrow whose last stretch comes from `from`; none when they coincide.
    bool HeadBarbs(const wxPoint& from, const wxPoint& tip, wxRealPoint& left,
                   wxRealPoint& right) const;
};

// Routing case of a stairs arrow from the centres of its two ends (bit set: 1 head left,
// 2 head right, 4 head above, 8 head below, 16 level, 32 aligned; 0 = too close to route).
int StairsKind(const wxPoint& tailCentre, const wxPoint& headCentre);

// Angle of the direction (dx, dy), turned by half a turn when text laid along it would read
// upside down.
double UprightTextAngle(double dx, double dy);

// Control point of a curved arrow's quadratic curve: `bow` pixels from the middle of p0-p2,
// on the left of the direction of travel as seen on screen.
wxRealPoint CurveControlPoint(const wxPoint& p0, const wxPoint& p2, double bow);
wxRealPoint CurvePoint(const wxRealPoint& p0, const wxRealPoint& c, const wxRealPoint& p2,
                       double t);

// One character of a text laid along a curve: which character, where its baseline centre sits
// and the angle of its frame.
struct CurveGlyph {
    size_t index;
    wxRealPoint pos;
    double angle;
};

// Places characters of the given widths centred along the curve sampled at `samples` + 1
// points. Characters that would start before the curve are extrapolated backwards from its
// first piece; the first one that would fall past sample `lastIndex` ends the text. With
// `upright`, a curve running leftwards takes the text from its end, each character turned by
// half a turn, so that it reads left to right.
std::vector<CurveGlyph> LayoutAlongCurve(const wxRealPoint& p0, const wxRealPoint& c,
                                         const wxRealPoint& p2, const std::vector<double>& widths,
                                         int samples, int lastIndex, bool upright);
