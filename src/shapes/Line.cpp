#include "shapes/Line.h"

#include <wx/dc.h>
#include <wx/graphics.h>

Line::Line(const wxPoint& start_, const wxPoint& end_, VorlentCanvas* canvas_)
    : Shape(wxPoint(0, 0), 0, canvas_), start(start_), end(end_)
{
    ObjName = "LINE";
}

Shape* Line::Clone() { return new Line(*this); }
wxRect* Line::GetBoundingRect() { return nullptr; }
wxRegion Line::GetRegion() { return wxRegion(); }
bool Line::HitTest(const wxPoint& pt) { return DistanceToSegment(Segment(start, end), pt) <= 5; }

void Line::Draw(wxDC&, wxGraphicsContext* gc)
{
    if (!IsVisible || !gc)
        return;
    gc->SetPen(wxPen(fillColor, lineWidth));
    gc->StrokeLine(start.x, start.y, end.x, end.y);
}

void Line::DrawOnDC(wxDC& dc)
{
    dc.SetPen(wxPen(fillColor, lineWidth));
    dc.DrawLine(start, end);
}

void Line::MoveBy(const wxPoint& delta)
{
    start += delta;
    end += delta;
}
