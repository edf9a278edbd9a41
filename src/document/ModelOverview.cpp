/*
 * Maps a model onto a small picture, draws it there and hashes what it shows. OverviewArea gives
 * the box to show, LayOutOverview turns that box and a picture size into a scale and an offset,
 * and both drawing functions take the resulting layout. They set the dc's origin and scale for the
 * drawing and return it to plain pixels afterwards. OverviewFingerprint reads the model alone, so
 * a change of picture size does not show in it.
 */
#include "document/ModelOverview.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>

#include "document/ModelDrawing.h"
#include "document/ModelNavigation.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

namespace {

// An empty box means nothing collected yet: the first rectangle replaces it, so the area is not
// stretched to (0, 0).
void Extend(wxRect& box, const wxRect& r)
{
    box = box.IsEmpty() ? r : box.Union(r);
}

wxRect ExtentOf(Shape* s)
{
    if (s->Kind() == ElementKind::Line) {
        auto* line = static_cast<Line*>(s);
        return wxRect(line->start, line->end);
    }
    return ElementBox(s);
}

// A hash of the values fed to it, a whole word at a time: the overview asks for one whenever the
// program is idle.
class Fingerprint {
public:
    void Add(std::uint64_t value)
    {
        // Each value is mixed into the hash so far, so order counts as well as content. The
        // multiplication carries bits only upwards; the shift below brings high ones back down.
        hash = (hash ^ value) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 29;
    }
    void Add(const wxRect& r)
    {
        // Without the cast to 32 bits a negative y would fill the half that holds x with ones.
        Add((std::uint64_t(std::uint32_t(r.x)) << 32) | std::uint32_t(r.y));
        Add((std::uint64_t(std::uint32_t(r.width)) << 32) | std::uint32_t(r.height));
    }
    void Add(const Shape* s)
    {
        // The address makes a replaced element count as new, and makes fingerprints comparable
        // only within one run of the program.
        Add(reinterpret_cast<std::uintptr_t>(s));
        Add(ExtentOf(const_cast<Shape*>(s)));
        Add((std::uint64_t(s->fillColor.IsOk() ? s->fillColor.GetRGBA() : 0) << 32) |
            (s->penColor.IsOk() ? s->penColor.GetRGBA() : 0));
        Add((std::uint64_t(std::uint32_t(s->style)) << 1) | (s->IsVisible ? 1 : 0));
    }
    std::uint64_t hash = 14695981039346656037ULL;
};

} // namespace

wxPoint OverviewLayout::ToPicture(const wxPoint& modelPt) const
{
    return wxPoint(static_cast<int>(std::lround(offset.x + (modelPt.x - area.x) * scale)),
                   static_cast<int>(std::lround(offset.y + (modelPt.y - area.y) * scale)));
}

wxRect OverviewLayout::ToPicture(const wxRect& modelRect) const
{
    const wxPoint a = ToPicture(modelRect.GetTopLeft());
    // GetBottomRight is the last pixel inside, so one more gives the outer edge: from 0, a width
    // of 100 at scale 0.25 becomes 25, not a rounded 24.75.
    const wxPoint b = ToPicture(modelRect.GetBottomRight() + wxPoint(1, 1));
    return wxRect(a, wxSize(std::max(1, b.x - a.x), std::max(1, b.y - a.y)));
}

wxPoint OverviewLayout::ToModel(const wxPoint& picturePt) const
{
    return wxPoint(static_cast<int>(std::lround(area.x + (picturePt.x - offset.x) / scale)),
                   static_cast<int>(std::lround(area.y + (picturePt.y - offset.y) / scale)));
}

wxRect OverviewArea(const Model& model)
{
    wxRect box;
    for (Shape* s : model.shapes)
        Extend(box, ExtentOf(s));
    for (Cluster* c : model.clusters)
        Extend(box, c->rect);
    for (Arrow* a : model.arrows)
        Extend(box, ExtentOf(a));
    if (box.IsEmpty())
        return box;
    // A box of 800 x 400 gets 800 / 40 + 10 = 30 on each side and becomes 860 x 460.
    return box.Inflate(std::max(box.width, box.height) / 40 + 10);
}

OverviewLayout LayOutOverview(const wxRect& area, const wxSize& pictureSize)
{
    OverviewLayout layout;
    layout.area = area;
    if (area.IsEmpty() || pictureSize.x <= 0 || pictureSize.y <= 0)
        return layout;
    // An area of 400 x 100 in a picture of 200 x 100 gets the smaller ratio, 0.5, and an offset of
    // (0, 25).
    layout.scale =
        std::min(double(pictureSize.x) / area.width, double(pictureSize.y) / area.height);
    layout.offset = wxRealPoint((pictureSize.x - area.width * layout.scale) / 2,
                                (pictureSize.y - area.height * layout.scale) / 2);
    return layout;
}

namespace {

ModelDrawOptions OverviewOptions()
{
    ModelDrawOptions options;
    options.selectionMarks = false;
    options.silhouettes = true;
    return options;
}

// The mapping of ToPicture with the constant part gathered into the origin. The origin is rounded
// to whole pixels, so drawn points can differ from ToPicture's by a pixel.
void PlaceOnPicture(wxDC& dc, const OverviewLayout& layout)
{
    dc.SetDeviceOrigin(
        static_cast<int>(std::lround(layout.offset.x - layout.area.x * layout.scale)),
        static_cast<int>(std::lround(layout.offset.y - layout.area.y * layout.scale)));
    dc.SetUserScale(layout.scale, layout.scale);
}

void BackToPixels(wxDC& dc)
{
    dc.SetUserScale(1, 1);
    dc.SetDeviceOrigin(0, 0);
}

} // namespace

void DrawOverview(const Model& model, wxDC& dc, const OverviewLayout& layout)
{
    if (layout.area.IsEmpty())
        return;
    PlaceOnPicture(dc, layout);
    DrawModel(model, dc, OverviewOptions());
    BackToPixels(dc);
}

// The dc is reset after each slice and placed anew for the next, so every slice of one picture
// needs the same layout and the next left by the slice before.
bool DrawOverviewUntil(const Model& model, wxDC& dc, const OverviewLayout& layout, size_t& next,
                       std::chrono::steady_clock::time_point until)
{
    if (layout.area.IsEmpty())
        return true;
    PlaceOnPicture(dc, layout);
    const bool done = DrawModelUntil(model, dc, OverviewOptions(), next, until);
    BackToPixels(dc);
    return done;
}

std::uint64_t OverviewFingerprint(const Model& model)
{
    Fingerprint f;
    f.Add(model.solidColour ? 1 : 0);
    f.Add(model.shapesOnTop ? 1 : 0);
    for (Shape* s : model.shapes)
        f.Add(s);
    for (Cluster* c : model.clusters) {
        f.Add(c);
        f.Add(c->IsExpanded ? 1 : 0);
        for (Shape* m : c->members)
            f.Add(m);
    }
    for (Arrow* a : model.arrows) {
        f.Add(a);
        f.Add(a->hidden ? 1 : 0);
    }
    return f.hash;
}
