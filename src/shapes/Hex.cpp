/*
 * Implements the hexagons on top of Shape, with six stored vertices as the source of their
 * geometry. Resize fills the vertices around anchor, and GetBoundingRect then derives rect from
 * them, so the two belong together in that order. MoveBy shifts vertices and rect by the same
 * amount, which keeps them in step without recomputing. With fewer than six vertices the geometry
 * methods fall back to the rectangle.
 */
#include "shapes/Hex.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "model/Model.h"
#include "shapes/BodySprites.h"
#include "shapes/TextMeasure.h"

namespace {

// The angles are fixed doubles rather than computed, so that every build truncates the same
// vertices: 100 × sin(π/6) lands just below 50 and gives 49.
constexpr double kPi6 = 0.5235987755982988;
constexpr double kPi3 = 1.0471975511965976;

// Cuts towards zero, so 86.6 and -86.6 give 86 and -86 and opposite vertices stay symmetric.
int Trunc(double v)
{
    return static_cast<int>(v);
}

} // namespace

Hex::Hex(const wxPoint& centre, int style_, Model* model_) : Shape(centre, style_, model_)
{
    // The base placed anchor at the corner of a default box; a hexagon is built around its centre.
    anchor = centre;
    style = style_;
    // Resize must come first, since the bounding box is read from its vertices. It fails for a
    // style that is neither orientation, and then the box and defaults of the base constructor
    // remain.
    if (Hex::Resize(DipToPixels(150, model))) {
        Hex::GetBoundingRect();
        Hex::InitDefaults();
    }
}

void Hex::Outline(HexOrientation orientation, double r, wxPoint out[6])
{
    // Both orders run clockwise on screen, where y grows downwards. For r = 100 the flat-top
    // outline starts at (-100, 0) and goes on to (-50, -86).
    if (orientation == HexOrientation::FlatTop) {
        out[0] = wxPoint(Trunc(-r), 0);
        out[1] = wxPoint(Trunc(-r * std::cos(kPi3)), Trunc(-r * std::sin(kPi3)));
        out[2] = wxPoint(Trunc(r * std::cos(kPi3)), Trunc(-r * std::sin(kPi3)));
        out[3] = wxPoint(Trunc(r), 0);
        out[4] = wxPoint(Trunc(r * std::cos(kPi3)), Trunc(r * std::sin(kPi3)));
        out[5] = wxPoint(Trunc(-r * std::cos(kPi3)), Trunc(r * std::sin(kPi3)));
    } else {
        out[0] = wxPoint(Trunc(-r * std::cos(kPi6)), Trunc(-r * std::sin(kPi6)));
        out[1] = wxPoint(0, Trunc(-r));
        out[2] = wxPoint(Trunc(r * std::cos(kPi6)), Trunc(-r * std::sin(kPi6)));
        out[3] = wxPoint(Trunc(r * std::cos(kPi6)), Trunc(r * std::sin(kPi6)));
        out[4] = wxPoint(0, Trunc(r));
        out[5] = wxPoint(Trunc(-r * std::cos(kPi6)), Trunc(r * std::sin(kPi6)));
    }
}

bool Hex::Resize(int base)
{
    if (Orientation() != HexOrientation::PointyTop && Orientation() != HexOrientation::FlatTop)
        return false;
    wxPoint pts[6];
    // A base of 150 gives a radius of 100. Only the vertices change here; rect stays as it was
    // until GetBoundingRect is called.
    Outline(Orientation(), base / 1.5, pts);
    vertices.resize(6);
    for (int i = 0; i < 6; ++i)
        vertices[i] = pts[i] + anchor;
    return true;
}

// Stores the box in rect as well as returning it. Without a full outline rect is left alone and
// the result is null.
wxRect* Hex::GetBoundingRect()
{
    if (!HasOutline())
        return nullptr;
    int minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (int i = 1; i < 6; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    // Both edge pixels count: x from -86 to 86 is 173 wide.
    rect = wxRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    return &rect;
}

wxRegion Hex::GetRegion()
{
    if (!HasOutline())
        return Shape::GetRegion();
    return wxRegion(6, vertices.data(), wxODDEVEN_RULE);
}

wxPoint Hex::GetCentre()
{
    if (!HasOutline())
        return Shape::GetCentre();
    int sx = 0, sy = 0;
    for (int i = 0; i < 6; ++i) {
        sx += vertices[i].x;
        sy += vertices[i].y;
    }
    // Averaged from the vertices because anchor does not follow a move.
    return wxPoint(sx / 6, sy / 6);
}

int Hex::GetRadius()
{
    if (!HasOutline())
        return Shape::GetRadius();
    const wxPoint c = GetCentre();
    const int dx = vertices[0].x - c.x;
    const int dy = vertices[0].y - c.y;
    // The vertices are truncated, so this can differ from the radius they were built with: a first
    // vertex at (-86, -49) from the centre gives 99, not 100.
    return static_cast<int>(std::lround(std::sqrt(double(dx) * dx + double(dy) * dy)));
}

void Hex::LayoutText()
{
    // Unlike the rectangle family the point size is not scaled by the zoom here.
    const wxSize ts = MeasureText(text, fontsize);
    const int m = DipToPixels(5, model);
    textRect = wxRect(rect.x + m, rect.y + rect.height / 2 - ts.y / 2, rect.width - m, ts.y);
}

bool Hex::IntersectOutline(const Segment& seg, wxPoint& out)
{
    if (!HasOutline())
        return Shape::IntersectOutline(seg, out);
    // The first edge hit in vertex order wins, not the one nearest to the start of seg. An edge
    // parallel to seg is passed over, and out is written only on success.
    for (int i = 0; i < 6; ++i) {
        const Segment edge(vertices[i], vertices[(i + 1) % 6]);
        wxRealPoint p;
        if (SegmentsCross(seg, edge) && SegmentIntersection(seg, edge, p)) {
            out = wxPoint(Trunc(p.x), Trunc(p.y));
            return true;
        }
    }
    return false;
}

void Hex::Draw(wxDC& dc, wxGraphicsContext* gc)
{
    if (!IsVisible)
        return;
    if (HasOutline())
        PaintBody(gc);
    DrawDecorations(dc);
    if (gc) {
        gc->SetPen(wxNullPen);
        gc->SetBrush(wxNullBrush);
    }
}

// Reads six vertices without a check; Draw gets here through PaintBody only when HasOutline holds.
void Hex::DrawBody(wxGraphicsContext* gc)
{
    wxGraphicsPath path = gc->CreatePath();
    path.MoveToPoint(vertices[0].x, vertices[0].y);
    for (int i = 1; i < 6; ++i)
        path.AddLineToPoint(vertices[i].x, vertices[i].y);
    path.CloseSubpath();
    SetFillAndPen(gc);
    gc->DrawPath(path, wxODDEVEN_RULE);
}

wxRect Hex::BodyExtent() const
{
    if (!HasOutline())
        return rect;
    // A rect made from one point twice is one pixel in size, so the union includes both edges, as
    // in GetBoundingRect.
    wxRect box(vertices[0], vertices[0]);
    for (int i = 1; i < 6; ++i)
        box.Union(wxRect(vertices[i], vertices[i]));
    return box;
}

void Hex::DescribeBody(BodyLook& look, const wxRect& extent) const
{
    Shape::DescribeBody(look, extent);
    // Offsets from the extent, not positions, so equal hexagons in different places are described
    // alike.
    for (int i = 0; i < 6 && HasOutline(); ++i)
        look.Add(static_cast<long long>(vertices[i].x - extent.x))
            .Add(static_cast<long long>(vertices[i].y - extent.y));
}

void Hex::DrawOnDC(wxDC& dc)
{
    if (HasOutline()) {
        dc.SetBrush(wxBrush(fillColor));
        dc.SetPen(wxPen(*wxBLACK, 1));
        dc.DrawPolygon(6, vertices.data(), 0, 0, wxODDEVEN_RULE);
    }
    if (!text.empty())
        DrawTextOnDC(dc);
}

void Hex::MoveBy(const wxPoint& delta)
{
    rect.Offset(delta);
    for (wxPoint& v : vertices)
        v += delta;
    RerouteArrows();
}

void Hex::InitDefaults()
{
    arrows.clear();
    penWidth = 1;
    TakeModelDefaults();
    selected = false;
    // Made with any other style it is neither and keeps the base kind.
    if (Orientation() == HexOrientation::FlatTop) {
        kind = ElementKind::FlatHexagon;
    } else if (Orientation() == HexOrientation::PointyTop) {
        kind = ElementKind::Hexagon;
    }
    font = ElementBaseFont();
}

Shape* Hex::Clone()
{
    Hex* copy = new Hex(*this);
    // Drops the arrow pointers and the model that the copy constructor took over.
    copy->Adopt(nullptr);
    return copy;
}
