#include "shapes/Circle.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// The circle's size is a plain pixel count, not scaled with the screen's DPI.
constexpr int kDiameter = 180;
constexpr int kOutlinePoints = 32;
// Steps along a segment for the outline search: the crossing is found to 1/50 of its length.
constexpr int kSearchSteps = 50;
constexpr double kTwoPi = 6.283185307179586;

} // namespace

Circle::Circle(const wxPoint& pos, Model* model_) : Shape(pos, 0, model_)
{
    // The base put anchor at the top-left of a default box centred on pos; the circle keeps
    // that corner and only changes the size.
    rect = wxRect(anchor.x, anchor.y, kDiameter, kDiameter);
    Shape::InitDefaults();
    kind = ElementKind::Circle;
}

bool Circle::Resize(int base)
{
    const int w = static_cast<int>(base * 1.2);
    rect = wxRect(anchor.x, anchor.y, w, w);
    return true;
}

wxRegion Circle::GetRegion()
{
    // Building the polygon region is the dear part of every hit test and of every arrow end
    // placed on the circle (loading a large model asks thousands of times); it only changes
    // with the rectangle.
    if (regionCache.IsOk() && regionRect == rect)
        return regionCache;
    // Grown by one pixel so that the anti-aliased rim still counts as the circle.
    const wxRect box = wxRect(rect).Inflate(1);
    const int rx = box.width / 2;
    const int ry = box.height / 2;
    const int cx = box.x + box.width / 2;
    const int cy = box.y + box.height / 2;
    wxPoint pts[kOutlinePoints];
    for (int i = 0; i < kOutlinePoints; ++i) {
        const double a = i * kTwoPi / kOutlinePoints;
        pts[i] = wxPoint(cx + static_cast<int>(std::cos(a) * rx),
                         cy + static_cast<int>(std::sin(a) * ry));
    }
    regionCache = wxRegion(kOutlinePoints, pts, wxODDEVEN_RULE);
    regionRect = rect;
    return regionCache;
}

int Circle::GetRadius()
{
    return std::min(rect.width, rect.height) / 2;
}

bool Circle::IntersectOutline(const Segment& seg, wxPoint& out)
{
    // The segments the arrows ask about start at the centre, inside the circle: bisect for the
    // last point that is still inside.
    const int x1 = static_cast<int>(seg.x1), y1 = static_cast<int>(seg.y1);
    const int x2 = static_cast<int>(seg.x2), y2 = static_cast<int>(seg.y2);
    auto at = [&](int k) {
        return wxPoint(static_cast<int>(x1 + double(x2 - x1) * k / kSearchSteps),
                       static_cast<int>(y1 + double(y2 - y1) * k / kSearchSteps));
    };
    const wxRegion region = GetRegion();
    int lo = 0, hi = kSearchSteps;
    wxPoint best = at(0);
    bool found = false;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const wxPoint p = at(mid);
        if (region.Contains(p) != wxOutRegion) {
            best = p;
            found = true;
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // Failure is told by the search itself, not by a zero coordinate: a circle may well sit
    // across an axis of the model.
    if (!found)
        return false;
    out = best;
    return true;
}

void Circle::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible)
        return;
    PaintBody(gc);
    DrawDecorations(dc);
    if (gc) {
        gc->SetPen(wxNullPen);
        gc->SetBrush(wxNullBrush);
    }
}

void Circle::DrawBody(wxGraphicsContext* gc)
{
    SetFillAndPen(gc);
    gc->DrawEllipse(rect.x, rect.y, rect.width, rect.height);
}

void Circle::DrawOnDC(wxDC& dc)
{
    dc.SetBrush(wxBrush(fillColor));
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawEllipse(rect);
    if (!text.empty())
        DrawTextOnDC(dc);
}

Shape* Circle::Clone()
{
    Circle* copy = new Circle(*this);
    copy->Adopt(nullptr);
    return copy;
}
