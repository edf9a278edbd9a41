#include "shapes/Circle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <cairo.h>

#include <wx/dc.h>
#include <wx/graphics.h>

namespace {

// The circle's size is a plain pixel count, not scaled with the screen's DPI.
constexpr int kDiameter = 180;
constexpr int kOutlinePoints = 32;
// Steps along a segment for the outline search: the crossing is found to 1/50 of its length.
constexpr int kSearchSteps = 50;
constexpr double kTwoPi = 6.283185307179586;

// The corners of the outline polygon of an ellipse with these radii around (0, 0). The
// polygon's pixels do not change when it moves by whole pixels.
void OutlineAround(int rx, int ry, wxPoint* pts)
{
    for (int i = 0; i < kOutlinePoints; ++i) {
        const double a = i * kTwoPi / kOutlinePoints;
        pts[i] = wxPoint(static_cast<int>(std::cos(a) * rx), static_cast<int>(std::sin(a) * ry));
    }
}

// The pixels of an outline polygon around (0, 0), rasterised as the toolkit rasterises a
// polygon region (a one-bit surface filled without anti-aliasing, odd-even) but kept as the
// bits: turning them into a region costs many times more than the fill, and every circle of a
// size shares one mask.
struct OutlineMask {
    int x0 = 0, y0 = 0, width = 0, height = 0, stride = 0;
    std::vector<unsigned char> bits;

    bool Holds(const wxPoint& p) const
    {
        const int x = p.x - x0, y = p.y - y0;
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        uint32_t word;
        std::memcpy(&word, bits.data() + static_cast<size_t>(y) * stride + 4 * (x / 32), 4);
        // Cairo packs one-bit pixels into native 32-bit words, the first pixel in the lowest bit
        // on a little-endian machine and in the highest on a big-endian one.
        const int bit = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? x % 32 : 31 - x % 32;
        return (word >> bit) & 1u;
    }
};

// Circles larger than this each way are left to the region: their mask would be megabytes, and
// past cairo's largest surface it cannot be made at all.
constexpr int kMaxMaskRadius = 1024;
// Masks kept at most, in bytes: a model with many sizes of circle starts again when they fill it.
constexpr size_t kMaxMaskBytes = 16u << 20;

const OutlineMask& MaskOf(int rx, int ry)
{
    static std::mutex guard;
    static auto* masks = new std::map<std::pair<int, int>, OutlineMask>;
    static size_t kept = 0;
    std::lock_guard<std::mutex> lock(guard);
    auto found = masks->find({rx, ry});
    if (found != masks->end())
        return found->second;
    wxPoint pts[kOutlinePoints];
    OutlineAround(rx, ry, pts);
    OutlineMask mask;
    int x1 = pts[0].x, y1 = pts[0].y;
    mask.x0 = x1;
    mask.y0 = y1;
    for (const wxPoint& p : pts) {
        mask.x0 = std::min(mask.x0, p.x);
        mask.y0 = std::min(mask.y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    mask.width = x1 - mask.x0 + 1;
    mask.height = y1 - mask.y0 + 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A1, mask.width, mask.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Holds nothing, as the region made from such a surface does.
        cairo_surface_destroy(surface);
        mask.width = mask.height = 0;
        return masks->emplace(std::make_pair(rx, ry), std::move(mask)).first->second;
    }
    mask.stride = cairo_image_surface_get_stride(surface);
    std::memset(cairo_image_surface_get_data(surface), 0,
                static_cast<size_t>(mask.stride) * mask.height);
    cairo_surface_mark_dirty(surface);
    cairo_surface_set_device_offset(surface, -mask.x0, -mask.y0);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 1; i < kOutlinePoints; ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    mask.bits.assign(data, data + static_cast<size_t>(mask.stride) * mask.height);
    cairo_surface_destroy(surface);
    if (kept + mask.bits.size() > kMaxMaskBytes) {
        masks->clear();
        kept = 0;
    }
    kept += mask.bits.size();
    return masks->emplace(std::make_pair(rx, ry), std::move(mask)).first->second;
}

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

void Circle::OutlinePolygon(wxPoint* pts) const
{
    // Grown by one pixel so that the anti-aliased rim still counts as the circle.
    const wxRect box = wxRect(rect).Inflate(1);
    OutlineAround(box.width / 2, box.height / 2, pts);
    const wxPoint centre(box.x + box.width / 2, box.y + box.height / 2);
    for (int i = 0; i < kOutlinePoints; ++i)
        pts[i] += centre;
}

wxRegion Circle::GetRegion()
{
    // Building the polygon region rasterises it; it only changes with the rectangle. Hit tests
    // and arrow ends read the mask instead (InOutline).
    if (regionCache.IsOk() && regionRect == rect)
        return regionCache;
    wxPoint pts[kOutlinePoints];
    OutlinePolygon(pts);
    regionCache = wxRegion(kOutlinePoints, pts, wxODDEVEN_RULE);
    regionRect = rect;
    return regionCache;
}

bool Circle::InOutline(const wxPoint& pt)
{
    const wxRect box = wxRect(rect).Inflate(1);
    if (std::abs(box.width / 2) > kMaxMaskRadius || std::abs(box.height / 2) > kMaxMaskRadius)
        return GetRegion().Contains(pt) != wxOutRegion;
    const OutlineMask& mask = MaskOf(box.width / 2, box.height / 2);
    return mask.Holds(pt - wxPoint(box.x + box.width / 2, box.y + box.height / 2));
}

bool Circle::HitTest(const wxPoint& pt)
{
    return IsVisible && rect.Contains(pt) && InOutline(pt);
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
    int lo = 0, hi = kSearchSteps;
    wxPoint best = at(0);
    bool found = false;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const wxPoint p = at(mid);
        if (InOutline(p)) {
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
