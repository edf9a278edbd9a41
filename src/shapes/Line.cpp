#include "shapes/Line.h"

#include <cmath>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "model/Model.h"
#include "shapes/TextMeasure.h"

namespace {

constexpr double kPi = 3.141592653589793;
// How far from the line a click still selects it, in pixels.
constexpr double kHitTolerance = 5;
// The text stands this many pixels off the line, on the side that reads upright.
constexpr int kTextOffset = 20;
constexpr int kTextPointSize = 12;

} // namespace

Line::Line(const wxPoint& start_, const wxPoint& end_, Model* model_)
    : Shape(wxPoint(0, 0), 0, model_), start(start_), end(end_)
{
    IsVisible = true;
    kind = ElementKind::Line;
    font = ElementFont(kTextPointSize, false);
    text.clear();
    const ModelDefaults& d = Defaults();
    lineWidth = d.lineWidth;
    fillColor = d.lineColour;
}

Shape* Line::Clone()
{
    auto* copy = new Line(*this);
    copy->Adopt(nullptr);
    return copy;
}

wxRect* Line::GetBoundingRect()
{
    return nullptr;
}

wxRegion Line::GetRegion()
{
    return wxRegion();
}

int Line::HandleSize(int width)
{
    // Thin lines still get a handle big enough to grab.
    const int s = 2 * width;
    return s < 5 ? 6 : s;
}

void Line::LayoutText()
{
    const double zoom = model ? model->View().zoom : 1.0;
    const wxSize ts = MeasureText(text, static_cast<int>(kTextPointSize * zoom));
    const int w = ts.x + DipToPixels(200, model);
    const int mx = static_cast<int>((start.x + end.x) / 2.0);
    const int my = static_cast<int>((start.y + end.y) / 2.0);
    textRect = wxRect(mx - w / 2, my - ts.y, w, ts.y);
}

bool Line::HitTest(const wxPoint& pt)
{
    // A line of no length has no direction to measure from; it cannot be picked.
    if (start == end)
        return false;
    return DistanceToSegment(Segment(start, end), pt) <= kHitTolerance;
}

void Line::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible || !gc)
        return;
    if (ShowsSelection()) {
        gc->SetPen(wxPen(*wxRED, lineWidth));
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
    } else {
        gc->SetPen(wxPen(fillColor, lineWidth));
    }
    gc->StrokeLine(start.x, start.y, end.x, end.y);

    if (ShowsSelection()) {
        gc->SetBrush(*wxWHITE_BRUSH);
        gc->SetPen(wxPen(*wxBLACK, 2));
        const int s = HandleSize(lineWidth);
        for (const wxPoint& p : {start, end})
            gc->DrawRectangle(p.x - s / 2, p.y - s / 2, s, s);
    }

    if (!text.empty() && !TextTooSmall(dc, kTextPointSize)) {
        double a = std::atan2(double(end.y - start.y), double(end.x - start.x));
        // Turned half way round when it would read upside down.
        if (a > kPi / 2 || a < -kPi / 2)
            a += kPi;
        double w = 0, h = 0;
        MeasuredTextExtent(dc, gc, font, text, &w, &h);
        DrawTurnedText(dc, gc, font, fillColor, text,
                       wxPoint2DDouble((start.x + end.x) / 2.0, (start.y + end.y) / 2.0), a, -w / 2,
                       -h / 2 - kTextOffset);
    }
    gc->SetPen(wxNullPen);
    gc->SetBrush(wxNullBrush);
}

void Line::DrawOnDC(wxDC& dc)
{
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(fillColor, lineWidth));
    dc.DrawLine(start, end);
    if (text.empty())
        return;
    // Measured from the end towards the start, so the angle is the screen's turned round.
    double a = std::atan2(double(start.y - end.y), double(start.x - end.x));
    if (a < -kPi / 2 || a > kPi / 2)
        a += kPi;
    const int mx = (start.x + end.x) / 2;
    const int my = (start.y + end.y) / 2;
    dc.SetFont(font);
    // Printed in the line's colour, as on screen, rather than whatever the printer holds.
    dc.SetTextForeground(fillColor);
    wxCoord w = 0, h = 0;
    const wxString shown = TextToShow(text);
    dc.GetTextExtent(shown, &w, &h);
    // The text box, centred kTextOffset above the line in the text's own turned frame, has its
    // top-left corner at (-w/2, -h/2 - offset) of that frame: turn that corner by a.
    const double across = h / 2.0 + kTextOffset;
    const double x = mx - (w / 2.0) * std::cos(a) + across * std::sin(a);
    const double y = my - (w / 2.0) * std::sin(a) - across * std::cos(a);
    dc.DrawRotatedText(shown, static_cast<int>(x), static_cast<int>(y), -a * 180 / kPi);
}

void Line::MoveBy(const wxPoint& delta)
{
    start += delta;
    end += delta;
}
