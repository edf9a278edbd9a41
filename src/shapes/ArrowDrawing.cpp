// How an arrow draws itself: on screen through a graphics context, and for printing on a plain
// device context. Both follow the same geometry; the text sits beside the arrow and never
// reads upside down.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "shapes/Arrow.h"
#include "shapes/BodySprites.h"
#include "shapes/CairoOf.h"
#include "shapes/TextMeasure.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The bow of a drawn curve is this literal distance; hit testing scales it to the screen.
constexpr double kCurveBow = 100;
constexpr int kPenWidth = 2;
constexpr int kTailMarkerDip = 10;
// How far the text stands off the arrow, and how finely a curve is followed.
constexpr double kStraightTextLift = 20;
constexpr double kStairsTextLift = 12;
// Paper leaves a stairs arrow's text further off its middle stretch than the screen does.
constexpr double kPrintStairsTextLift = 20;
constexpr double kCurveTextLift = 20;
constexpr int kScreenCurveSamples = 200;
constexpr int kPrintCurveSamples = 500;
constexpr int kPrintCurvePieces = 50;

// A shaft of straight stretches filled as the band the pen would cover, without its round ends
// and corners: far out the pen is a fraction of a pixel wide, where the ends cannot be seen and
// cairo's stroking of each of thousands of arrows cost more than all else in the view.
void FillShaft(cairo_t* cr, const wxPoint* points, int count, bool selected)
{
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i + 1 < count; ++i) {
        const wxPoint& a = points[i];
        const wxPoint& b = points[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length == 0)
            continue;
        // Half the pen's width across the stretch.
        const double nx = -dy / length * (kPenWidth / 2.0), ny = dx / length * (kPenWidth / 2.0);
        cairo_move_to(cr, a.x + nx, a.y + ny);
        cairo_line_to(cr, b.x + nx, b.y + ny);
        cairo_line_to(cr, b.x - nx, b.y - ny);
        cairo_line_to(cr, a.x - nx, a.y - ny);
        cairo_close_path(cr);
    }
    // The stretches of stairs overlap at their corners: covered once.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_set_source_rgb(cr, selected ? 1 : 0, 0, 0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Top-left corner of a text whose frame is turned by `angle` around `origin`, when the text
// stands at (ox, oy) in that frame. Lets the plain device context put rotated text exactly
// where the graphics context puts it on screen.
wxPoint TurnedTextCorner(const wxRealPoint& origin, double angle, double ox, double oy)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return wxPoint(static_cast<int>(std::lround(origin.x + ox * c - oy * s)),
                   static_cast<int>(std::lround(origin.y + ox * s + oy * c)));
}

// The device context turns text counter-clockwise in degrees; our angles turn the frame the
// way the graphics context does, clockwise on a screen whose y grows downwards.
void DrawTurnedText(wxDC& dc, const wxString& text, const wxRealPoint& origin, double angle,
                    double ox, double oy)
{
    dc.DrawRotatedText(text, TurnedTextCorner(origin, angle, ox, oy), -angle * 180 / kPi);
}

wxPoint Truncated(const wxRealPoint& p)
{
    return wxPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

wxPoint Rounded(const wxRealPoint& p)
{
    return wxPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

// The two barb ends of a curved arrow's head: back along the curve's last tangent.
void CurveBarbs(const wxRealPoint& c, const wxRealPoint& tip, double length, double angle,
                wxRealPoint& left, wxRealPoint& right)
{
    const double back = std::atan2(tip.y - c.y, tip.x - c.x) + kPi;
    left = wxRealPoint(tip.x + length * std::cos(back - angle),
                       tip.y + length * std::sin(back - angle));
    right = wxRealPoint(tip.x + length * std::cos(back + angle),
                        tip.y + length * std::sin(back + angle));
}

} // namespace

std::vector<CurveGlyph> LayoutAlongCurve(const wxRealPoint& p0, const wxRealPoint& c,
                                         const wxRealPoint& p2, const std::vector<double>& widths,
                                         int samples, int lastIndex, bool upright)
{
    std::vector<CurveGlyph> glyphs;
    if (samples < 1 || widths.empty())
        return glyphs;
    std::vector<wxRealPoint> pts(samples + 1);
    std::vector<double> dist(samples + 1, 0.0);
    for (int i = 0; i <= samples; ++i) {
        pts[i] = CurvePoint(p0, c, p2, static_cast<double>(i) / samples);
        if (i > 0)
            dist[i] = dist[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    }
    const double chord = std::atan2(p2.y - p0.y, p2.x - p0.x);
    const bool reversed = upright && (chord > kPi / 2 || chord < -kPi / 2);

    double total = 0;
    for (double w : widths)
        total += w;
    double m = (dist[samples] - total) / 2;
    lastIndex = std::min(lastIndex, samples);
    const size_t n = widths.size();
    for (size_t j = 0; j < n; ++j) {
        const size_t index = reversed ? n - 1 - j : j;
        const double w = widths[index];
        const double at = m + w / 2;
        int k = 0;
        while (k <= lastIndex && dist[k] < at)
            ++k;
        if (k > lastIndex)
            break;
        // Before the start the first piece is extended backwards.
        if (k == 0)
            k = 1;
        const double piece = dist[k] - dist[k - 1];
        const double f = piece > 0 ? (at - dist[k - 1]) / piece : 0;
        const wxRealPoint& a = pts[k - 1];
        const wxRealPoint& b = pts[k];
        CurveGlyph g;
        g.index = index;
        g.pos = wxRealPoint(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
        g.angle = std::atan2(b.y - a.y, b.x - a.x) + (reversed ? kPi : 0);
        glyphs.push_back(g);
        m += w;
    }
    return glyphs;
}

double Arrow::TextAngle(const wxPoint& from, const wxPoint& to) const
{
    // A level or aligned stairs arrow has no middle stretch: its text follows the one run from
    // tail to head instead of lying across it.
    if (Style() == ArrowStyle::Stairs && from == to)
        return UprightTextAngle(controlPts[3].x - controlPts[0].x,
                                controlPts[3].y - controlPts[0].y);
    return UprightTextAngle(to.x - from.x, to.y - from.y);
}

bool Arrow::HeadBarbs(const wxPoint& from, const wxPoint& tip, wxRealPoint& left,
                      wxRealPoint& right) const
{
    const double dx = tip.x - from.x;
    const double dy = tip.y - from.y;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return false;
    const double ux = dx / len, uy = dy / len;
    auto barb = [&](double phi) {
        const double rx = ux * std::cos(phi) - uy * std::sin(phi);
        const double ry = ux * std::sin(phi) + uy * std::cos(phi);
        return wxRealPoint(tip.x - headLength * rx, tip.y - headLength * ry);
    };
    left = barb(headAngle);
    right = barb(-headAngle);
    return true;
}

void Arrow::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible || hidden || !gc)
        return;
    const bool withText = !text.empty() && !TextTooSmall(dc, font.GetPointSize());
    // Far out an arrow is a hairline without head or marker.
    if (PlainFills() && !withText) {
        cairo_t* cr = CairoOf(gc);
        if (cr && Style() == ArrowStyle::Straight) {
            const wxPoint shaft[2] = {tailPt, headPt};
            FillShaft(cr, shaft, 2, ShowsSelection());
            return;
        }
        if (cr && Style() == ArrowStyle::Stairs) {
            FillShaft(cr, controlPts, 4, ShowsSelection());
            return;
        }
    }
    gc->SetPen(wxPen(ShowsSelection() ? *wxRED : *wxBLACK, kPenWidth));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);

    // Text turned along from..to around their middle, `lift` above the line.
    auto straightText = [&](const wxPoint& from, const wxPoint& to, double lift) {
        if (!withText)
            return;
        double w = 0, h = 0;
        MeasuredTextExtent(dc, gc, font, text, &w, &h);
        DrawTurnedText(dc, gc, font, *wxBLACK, text,
                       wxPoint2DDouble((from.x + to.x) / 2.0, (from.y + to.y) / 2.0),
                       TextAngle(from, to), -w / 2, -h / 2 - lift);
    };
    // Far out a head or a tail marker is a pixel or two, and stroking them costs as much as the
    // arrow itself.
    const bool ends = !PlainFills();
    auto openHead = [&](const wxPoint& from, const wxPoint& tip) {
        wxRealPoint left, right;
        if (!ends || !HeadBarbs(from, tip, left, right))
            return;
        const wxPoint2DDouble v[3] = {
            {left.x, left.y}, {double(tip.x), double(tip.y)}, {right.x, right.y}};
        gc->StrokeLines(3, v);
    };

    wxPoint marker;
    switch (Style()) {
    case ArrowStyle::Straight:
        gc->StrokeLine(tailPt.x, tailPt.y, headPt.x, headPt.y);
        openHead(tailPt, headPt);
        straightText(tailPt, headPt, kStraightTextLift);
        marker = tailPt;
        break;
    case ArrowStyle::Stairs: {
        wxPoint2DDouble v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = wxPoint2DDouble(controlPts[i].x, controlPts[i].y);
        gc->StrokeLines(4, v);
        openHead(controlPts[2], controlPts[3]);
        straightText(controlPts[1], controlPts[2], kStairsTextLift);
        marker = controlPts[0];
        break;
    }
    case ArrowStyle::CurvedAlt:
    case ArrowStyle::Curved: {
        const wxRealPoint p0(tailPt), p2(headPt);
        const wxRealPoint c = CurveControlPoint(tailPt, headPt, kCurveBow);
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(p0.x, p0.y);
        path.AddQuadCurveToPoint(c.x, c.y, p2.x, p2.y);
        gc->StrokePath(path);
        if (ends) {
            wxRealPoint left, right;
            CurveBarbs(c, p2, headLength, headAngle, left, right);
            const wxPoint2DDouble v[3] = {{left.x, left.y}, {p2.x, p2.y}, {right.x, right.y}};
            gc->StrokeLines(3, v);
        }
        if (withText) {
            std::vector<double> widths;
            const wxString shown = TextToShow(text);
            widths.reserve(shown.length());
            for (wxUniChar ch : shown) {
                double w = 0, h = 0;
                MeasuredTextExtent(dc, gc, font, wxString(ch), &w, &h);
                widths.push_back(w);
            }
            for (const CurveGlyph& g : LayoutAlongCurve(p0, c, p2, widths, kScreenCurveSamples,
                                                        kScreenCurveSamples - 1, true)) {
                DrawTurnedText(dc, gc, font, *wxBLACK, shown.Mid(g.index, 1),
                               wxPoint2DDouble(g.pos.x, g.pos.y), g.angle, -widths[g.index] / 2,
                               -kCurveTextLift);
            }
        }
        marker = tailPt;
        break;
    }
    default:
        return;
    }

    if (ends) {
        const int d = DipToPixels(kTailMarkerDip, model);
        auto drawMarker = [&](wxGraphicsContext* g) {
            g->SetPen(wxPen(ShowsSelection() ? *wxRED : *wxBLACK, kPenWidth));
            g->SetBrush(*wxWHITE_BRUSH);
            g->DrawEllipse(marker.x - d / 2.0, marker.y - d / 2.0, d, d);
        };
        // Every arrow's marker looks the same: stamped from one copy, where the arrow is not
        // marked as selected.
        BodyLook look;
        look.Add(static_cast<long long>(typeid(Arrow).hash_code())).Add(static_cast<long long>(d));
        if (ShowsSelection() ||
            !StampBody(gc, std::move(look), wxRect(marker.x - d, marker.y - d, 2 * d, 2 * d),
                       kPenWidth, drawMarker))
            drawMarker(gc);
    }
    gc->SetPen(wxNullPen);
    gc->SetBrush(wxNullBrush);
}

void Arrow::DrawOnDC(wxDC& dc)
{
    if (hidden)
        return;
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, kPenWidth));
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    // Paper gets the text where the screen shows it: turned along from..to, above the line.
    auto straightText = [&](const wxPoint& from, const wxPoint& to, double lift) {
        if (text.empty())
            return;
        wxCoord w = 0, h = 0;
        const wxString shown = TextToShow(text);
        dc.GetTextExtent(shown, &w, &h);
        const wxRealPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
        DrawTurnedText(dc, shown, middle, TextAngle(from, to), -w / 2.0, -h / 2.0 - lift);
    };
    auto head = [&](const wxPoint& from, const wxPoint& tip) {
        wxRealPoint left, right;
        if (!HeadBarbs(from, tip, left, right))
            return;
        dc.DrawLine(tip, Rounded(left));
        dc.DrawLine(tip, Rounded(right));
    };

    wxPoint marker;
    switch (Style()) {
    case ArrowStyle::Straight:
        dc.DrawLine(tailPt, headPt);
        straightText(tailPt, headPt, kStraightTextLift);
        head(tailPt, headPt);
        marker = tailPt;
        break;
    case ArrowStyle::Stairs:
        for (int i = 0; i < 3; ++i)
            dc.DrawLine(controlPts[i], controlPts[i + 1]);
        straightText(controlPts[1], controlPts[2], kPrintStairsTextLift);
        head(controlPts[2], controlPts[3]);
        marker = controlPts[0];
        break;
    case ArrowStyle::CurvedAlt:
    case ArrowStyle::Curved: {
        const wxRealPoint p0(tailPt), p2(headPt);
        const wxRealPoint c = CurveControlPoint(tailPt, headPt, kCurveBow);
        wxPoint pieces[kPrintCurvePieces + 1];
        for (int i = 0; i <= kPrintCurvePieces; ++i) {
            const double t = static_cast<double>(i) / kPrintCurvePieces;
            pieces[i] = Truncated(CurvePoint(p0, c, p2, t));
        }
        dc.DrawLines(kPrintCurvePieces + 1, pieces);
        wxRealPoint left, right;
        CurveBarbs(c, p2, headLength, headAngle, left, right);
        dc.DrawLine(headPt, Truncated(left));
        dc.DrawLine(headPt, Truncated(right));
        if (!text.empty()) {
            std::vector<double> widths;
            const wxString shown = TextToShow(text);
            widths.reserve(shown.length());
            for (wxUniChar ch : shown)
                widths.push_back(dc.GetTextExtent(wxString(ch)).x);
            // The finer sampling keeps characters in place on a printer's many dots per inch;
            // the last pieces are left free so that no character hangs past the head.
            for (const CurveGlyph& g : LayoutAlongCurve(p0, c, p2, widths, kPrintCurveSamples,
                                                        kPrintCurveSamples - 2, true))
                DrawTurnedText(dc, shown.Mid(g.index, 1), g.pos, g.angle, -widths[g.index] / 2,
                               -kCurveTextLift);
        }
        marker = tailPt;
        break;
    }
    default:
        return;
    }

    const int d = DipToPixels(kTailMarkerDip, model);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawEllipse(marker.x - d / 2, marker.y - d / 2, d, d);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
