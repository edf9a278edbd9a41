#include "document/ModelDrawing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <cairo.h>

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include "document/DrawingIndex.h"
#include "document/PaintBounds.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/CairoOf.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/TextMeasure.h"

namespace {

// A picture must not show the marks the screen shows, without touching the elements' own
// selection.
class MarksScope {
public:
    explicit MarksScope(bool shown) : previous(Shape::SelectionMarksShown())
    {
        Shape::ShowSelectionMarks(shown);
    }
    ~MarksScope() { Shape::ShowSelectionMarks(previous); }
    MarksScope(const MarksScope&) = delete;
    MarksScope& operator=(const MarksScope&) = delete;

private:
    bool previous;
};

class DetailScope {
public:
    DetailScope(double pixels, double pixelsPerPoint, bool plain, double oneScaleBelow)
        : previousPixels(Shape::MinTextPixels()),
          previousPixelsPerPoint(Shape::TextPixelsPerPoint()), previousPlain(Shape::PlainFills()),
          previousOneScale(OneScaleTextBelow())
    {
        Shape::SetMinTextPixels(pixels, pixelsPerPoint);
        Shape::SetPlainFills(plain);
        SetOneScaleTextBelow(oneScaleBelow);
    }
    ~DetailScope()
    {
        Shape::SetMinTextPixels(previousPixels, previousPixelsPerPoint);
        Shape::SetPlainFills(previousPlain);
        SetOneScaleTextBelow(previousOneScale);
    }
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;

private:
    double previousPixels;
    double previousPixelsPerPoint;
    bool previousPlain;
    double previousOneScale;
};

// Letters lower than this are a grey smudge at best.
constexpr double kMinTextPixels = 4.0;
// Below this scale a shape of the usual size is a few dozen pixels across: its gradient is not
// worth drawing, nor its outline a third of a pixel wide, and its few-pixel text is laid out at
// one scale for every zoom. From here up the picture is exactly the one drawn with every detail.
constexpr double kPlainFillScale = 0.35;

// The map look of one element (ModelDrawOptions::silhouettes). Brushes and pens are set only
// when the colour changes: most neighbours share one.
class Silhouettes {
public:
    explicit Silhouettes(wxDC& dc_) : dc(dc_)
    {
        double sx = 1, sy = 1;
        dc.GetUserScale(&sx, &sy);
        // Nothing smaller than a device pixel, or a small shape would vanish from the map.
        minSize = static_cast<int>(std::ceil(1 / std::max(1e-6, std::min(sx, sy))));
        dc.SetPen(*wxTRANSPARENT_PEN);
    }

    void Draw(Shape* s)
    {
        if (!s->IsVisible)
            return;
        switch (s->Kind()) {
        case ElementKind::Arrow:
            return;
        case ElementKind::Line: {
            auto* line = static_cast<Line*>(s);
            Outline(s->penColor.IsOk() ? s->penColor : *wxBLACK);
            dc.DrawLine(line->start, line->end);
            return;
        }
        case ElementKind::Cluster: {
            auto* cluster = static_cast<Cluster*>(s);
            Outline(cluster->fillColor.IsOk() ? cluster->fillColor : *wxLIGHT_GREY);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            fill = wxNullColour;
            dc.DrawRectangle(Block(s->rect));
            for (Shape* m : cluster->members)
                Draw(m);
            return;
        }
        case ElementKind::Title:
            Fill(s->textColor.IsOk() ? s->textColor : *wxBLACK);
            break;
        default:
            Fill(s->fillColor.IsOk() ? s->fillColor : *wxWHITE);
            break;
        }
        dc.DrawRectangle(Block(s->rect));
    }

private:
    wxRect Block(const wxRect& r) const
    {
        return wxRect(r.x, r.y, std::max(r.width, minSize), std::max(r.height, minSize));
    }
    void Fill(const wxColour& colour)
    {
        if (colour != fill) {
            dc.SetBrush(wxBrush(colour));
            fill = colour;
        }
        if (pen.IsOk()) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            pen = wxNullColour;
        }
    }
    void Outline(const wxColour& colour)
    {
        if (colour != pen) {
            dc.SetPen(wxPen(colour, minSize));
            pen = colour;
        }
    }

    wxDC& dc;
    int minSize = 1;
    wxColour fill;
    wxColour pen;
};

// The look of a view so far out that a shape is a few pixels across (ModelDrawOptions::mapBelow):
// every closed shape and cluster a block of the colour its plain fill has, at least a pixel, so
// that nothing vanishes; free lines a pixel wide, as dark as their pens would cover it; arrows
// and free titles nothing, as thin and as small as they are there; what is selected, red. The
// pixels are set in memory and laid on the context at once: cairo took a microsecond or two for
// each element, and a model of tens of thousands, all of it in view, took longer than a frame.
class MapRaster {
public:
    MapRaster(wxDC& dc, cairo_t* cr_) : cr(cr_)
    {
        const wxSize size = dc.GetSize();
        width = std::max(0, size.x);
        height = std::max(0, size.y);
        // The mapping of the context, found from where it puts two far-apart points.
        constexpr int kFar = 1 << 20;
        ox = dc.LogicalToDeviceX(0);
        oy = dc.LogicalToDeviceY(0);
        sx = (dc.LogicalToDeviceX(kFar) - ox) / double(kFar);
        sy = (dc.LogicalToDeviceY(kFar) - oy) / double(kFar);
        Pixels().resize(size_t(width) * height);
    }
    MapRaster(const MapRaster&) = delete;
    MapRaster& operator=(const MapRaster&) = delete;

    void Draw(Shape* s)
    {
        if (!s->IsVisible)
            return;
        switch (s->Kind()) {
        case ElementKind::Arrow: {
            // An arrow's pen covers a few hundredths of a pixel; thousands of them laid over one
            // another would only grey the map, as the overview leaves them out. The selected
            // stay, so that the selection can be seen.
            auto* a = static_cast<Arrow*>(s);
            if (a->hidden || !a->ShowsSelection())
                return;
            if (a->Style() == ArrowStyle::Stairs) {
                for (int i = 0; i < 3; ++i)
                    Segment(a->controlPts[i], a->controlPts[i + 1], Red());
            } else {
                Segment(a->tailPt, a->headPt, Red());
            }
            return;
        }
        case ElementKind::Line: {
            auto* line = static_cast<Line*>(s);
            const double cover =
                std::min(1.0, std::max(1 / 255.0, line->lineWidth * std::min(sx, sy)));
            const wxColour& c = line->fillColor.IsOk() ? line->fillColor : *wxBLACK;
            Segment(line->start, line->end,
                    line->ShowsSelection() ? Red() : Ink(c.Red(), c.Green(), c.Blue(), cover));
            return;
        }
        case ElementKind::Title:
            if (s->ShowsSelection())
                Block(s->rect, Red());
            return;
        case ElementKind::Cluster:
            Block(s->rect, s->ShowsSelection() ? Red() : Plain(*s));
            for (Shape* m : static_cast<Cluster*>(s)->members)
                if (m->IsClustered)
                    Draw(m);
            return;
        default:
            Block(s->rect, s->ShowsSelection() ? Red() : Plain(*s));
            return;
        }
    }

    // Lays what was set on the context, and leaves the memory clear for the next view.
    void Finish()
    {
        if (right <= left || bottom <= top)
            return;
        std::vector<std::uint32_t>& px = Pixels();
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                CAIRO_FORMAT_ARGB32, width, height, width * 4);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
            cairo_save(cr);
            // From the context's model coordinates back to its device pixels.
            cairo_translate(cr, -ox / sx, -oy / sy);
            cairo_scale(cr, 1 / sx, 1 / sy);
            cairo_set_source_surface(cr, surface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, left, top, right - left, bottom - top);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(surface);
        for (int y = top; y < bottom; ++y)
            std::fill(px.begin() + size_t(y) * width + left, px.begin() + size_t(y) * width + right,
                      0u);
        left = top = right = bottom = 0;
    }

private:
    // One buffer for every view: the canvas paints on one thread, and a frame's worth of memory
    // is allocated once.
    static std::vector<std::uint32_t>& Pixels()
    {
        static std::vector<std::uint32_t> pixels;
        return pixels;
    }

    // Premultiplied, as cairo keeps its pixels.
    static std::uint32_t Ink(int r, int g, int b, double cover)
    {
        const int a = static_cast<int>(std::lround(cover * 255));
        return std::uint32_t(a) << 24 | std::uint32_t(r * a / 255) << 16 |
               std::uint32_t(g * a / 255) << 8 | std::uint32_t(b * a / 255);
    }
    static std::uint32_t Red() { return Ink(255, 0, 0, 1); }
    std::uint32_t Plain(const Shape& s)
    {
        const wxColour& fill = s.fillColor.IsOk() ? s.fillColor : *wxWHITE;
        const bool solid = s.model && s.model->solidColour;
        if (fill != lastFill || solid != lastSolid) {
            lastFill = fill;
            lastSolid = solid;
            const wxColour c = solid ? fill : Shape::PlainColour(fill);
            lastPlain = Ink(c.Red(), c.Green(), c.Blue(), 1);
        }
        return lastPlain;
    }

    void Touch(int x0, int y0, int x1, int y1)
    {
        if (right <= left || bottom <= top) {
            left = x0, top = y0, right = x1, bottom = y1;
            return;
        }
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    }

    // The pixels whose middles the box covers; the one under its middle where none are.
    static void Span(double from, double to, int limit, int& start, int& end)
    {
        const double a = std::min(from, to), b = std::max(from, to);
        start = static_cast<int>(std::floor(a + 0.5));
        end = static_cast<int>(std::floor(b + 0.5));
        if (end <= start) {
            start = static_cast<int>(std::floor((a + b) / 2));
            end = start + 1;
        }
        start = std::max(start, 0);
        end = std::min(end, limit);
    }

    void Block(const wxRect& r, std::uint32_t colour)
    {
        int x0, x1, y0, y1;
        Span(ox + r.x * sx, ox + (r.x + double(r.width)) * sx, width, x0, x1);
        Span(oy + r.y * sy, oy + (r.y + double(r.height)) * sy, height, y0, y1);
        if (x1 <= x0 || y1 <= y0)
            return;
        std::vector<std::uint32_t>& px = Pixels();
        for (int y = y0; y < y1; ++y)
            std::fill(px.begin() + size_t(y) * width + x0, px.begin() + size_t(y) * width + x1,
                      colour);
        Touch(x0, y0, x1, y1);
    }

    void Blend(int x, int y, std::uint32_t colour)
    {
        std::uint32_t& d = Pixels()[size_t(y) * width + x];
        const std::uint32_t keep = 255 - (colour >> 24);
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= std::min<std::uint32_t>(255, ((colour >> shift) & 255) +
                                                    ((d >> shift) & 255) * keep / 255)
                   << shift;
        d = out;
    }

    // One pixel a step along the longer way, each pixel once.
    void Segment(const wxPoint& from, const wxPoint& to, std::uint32_t colour)
    {
        const double x0 = ox + from.x * sx, y0 = oy + from.y * sy;
        const double x1 = ox + to.x * sx, y1 = oy + to.y * sy;
        // Far outside the view it is not drawn; the view is small next to what int holds.
        if (std::max(x0, x1) < -1 || std::min(x0, x1) > width + 1 || std::max(y0, y1) < -1 ||
            std::min(y0, y1) > height + 1)
            return;
        const int steps =
            static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
        int lastX = INT32_MIN, lastY = INT32_MIN;
        for (int i = 0; i <= steps; ++i) {
            const double t = steps ? double(i) / steps : 0;
            const int x = static_cast<int>(std::floor(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::floor(y0 + (y1 - y0) * t));
            if ((x == lastX && y == lastY) || x < 0 || y < 0 || x >= width || y >= height)
                continue;
            lastX = x;
            lastY = y;
            Blend(x, y, colour);
            Touch(x, y, x + 1, y + 1);
        }
    }

    cairo_t* cr;
    int width = 0;
    int height = 0;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    int left = 0, top = 0, right = 0, bottom = 0;
    wxColour lastFill;
    bool lastSolid = false;
    std::uint32_t lastPlain = 0;
};

#ifndef NDEBUG
// An index that disagrees with the elements means a change its keeper never heard of: the
// window would leave an element out, or draw one that is gone. The builds the tests run stop
// there, at the paint that would have gone wrong.
void CheckIndex(const Model& model, const std::vector<DrawingIndex::Entry>& entries,
                bool clustersFirst, double pixelsPerPoint, const wxRect& region)
{
    size_t i = 0;
    VisitInDrawingOrder(model, clustersFirst, [&](Shape* s, bool topLevelList) {
        const char* fault = nullptr;
        if (i >= entries.size() || entries[i].element != s)
            fault = "an element in another place";
        else if (entries[i].skipped != (topLevelList && s->IsClustered))
            fault = "a shape that joined or left a cluster";
        else if (!entries[i].skipped &&
                 entries[i].bounds.Intersects(region) != DrawingReaches(s, pixelsPerPoint, region))
            fault = "an element that moved or changed";
        if (fault) {
            const wxRect now = DrawingBounds(s, pixelsPerPoint);
            const wxRect kept = i < entries.size() ? entries[i].bounds : wxRect();
            std::fprintf(stderr,
                         "The drawing index is stale at element %zu (kind %d): %s; kept %d,%d "
                         "%dx%d, now %d,%d %dx%d\n",
                         i, static_cast<int>(s->Kind()), fault, kept.x, kept.y, kept.width,
                         kept.height, now.x, now.y, now.width, now.height);
            std::abort();
        }
        ++i;
    });
}
#endif

// Draws the model's elements in their order from the one at position next on (clusters, shapes
// and arrows counted as one sequence, in the order they are drawn), until the clock passes
// until when one is given; true once every element is drawn. With textsOnly each element only
// lays out its texts.
bool DrawElements(const Model& model, wxDC& dc, const ModelDrawOptions& options, size_t& next,
                  const std::chrono::steady_clock::time_point* until, bool textsOnly)
{
    // Paper is drawn through the device context alone: a printer's context need not offer a
    // graphics context at all.
    std::unique_ptr<wxGraphicsContext> ownGc;
    wxGraphicsContext* gc = nullptr;
    if (!options.printed) {
        // A context that is itself drawn through a graphics context (a picture's surface) lends
        // it; any other gets one of its own.
        if (auto* gcdc = dynamic_cast<wxGCDC*>(&dc))
            gc = gcdc->GetGraphicsContext();
        if (!gc) {
            ownGc.reset(wxGraphicsContext::CreateFromUnknownDC(dc));
            gc = ownGc.get();
        }
        if (!gc)
            return true;
    }
    MarksScope marks(options.selectionMarks && !options.printed);
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    // Texts are laid out at the screen's 96 dpi even where a context claims fewer (a graphics
    // context without a window says 72); culling must not think them smaller than they are.
    const double pixelsPerPoint = std::max(dc.GetPPI().y, 96) / 72.0;
    DetailScope detail(options.levelOfDetail ? kMinTextPixels : 0, pixelsPerPoint,
                       options.levelOfDetail && std::max(sx, sy) < kPlainFillScale,
                       options.levelOfDetail ? kPlainFillScale : 0);

    const bool cull = !options.region.IsEmpty();
    std::unique_ptr<Silhouettes> silhouettes;
    if (options.silhouettes)
        silhouettes = std::make_unique<Silhouettes>(dc);
    std::unique_ptr<MapRaster> map;
    if (options.mapBelow > 0 && !options.silhouettes && !options.printed && !textsOnly &&
        std::max(sx, sy) < options.mapBelow)
        if (cairo_t* cr = CairoOf(gc))
            map = std::make_unique<MapRaster>(dc, cr);
    // Whatever way the drawing ends, what the map set is laid on the context.
    struct MapFinish {
        std::unique_ptr<MapRaster>& map;
        ~MapFinish()
        {
            if (map)
                map->Finish();
        }
    } mapFinish{map};
    auto paint = [&](Shape* s) {
        if (map) {
            map->Draw(s);
            return;
        }
        if (silhouettes) {
            silhouettes->Draw(s);
            return;
        }
        // The plain printed look knows nothing of hiding; paper shows what the screen shows.
        if (options.printed) {
            if (s->IsVisible)
                s->DrawOnDC(dc);
        } else if (textsOnly)
            s->LayOutTexts(dc, gc);
        else
            s->Draw(dc, gc);
    };
    // Paper shows every arrow whatever the region: one may lead from the printed part on.
    auto draw = [&](Shape* s, bool anywhere = false) {
        if (cull && !anywhere && !DrawingReaches(s, pixelsPerPoint, options.region))
            return false;
        paint(s);
        return true;
    };
    // Reading the clock costs more than passing by an element out of view: in a large model
    // most are, and a clock read for each of them left a slice of time little else to do.
    constexpr size_t kPassedPerClockRead = 1024;
    size_t passed = 0;
    // After an element: whether the time is up, with next where to go on. Every call gets on
    // by at least one element.
    auto timeUp = [&](bool drawn, size_t position) {
        if (!drawn && ++passed % kPassedPerClockRead != 0)
            return false;
        if (until && std::chrono::steady_clock::now() >= *until) {
            next = position;
            return true;
        }
        return false;
    };
    const bool clustersFirst = model.shapesOnTop || options.printed;

    std::vector<DrawingIndex::Entry>* entries =
        cull && options.index && !options.printed
            ? options.index->For(model, pixelsPerPoint, clustersFirst, options.indexRevision)
            : nullptr;
    if (entries) {
#ifndef NDEBUG
        CheckIndex(model, *entries, clustersFirst, pixelsPerPoint, options.region);
#endif
        constexpr size_t kAhead = 32;
        const size_t count = entries->size();
        for (size_t i = next; i < count; ++i) {
            if (i + kAhead < count) {
                const DrawingIndex::Entry& ahead = (*entries)[i + kAhead];
                if (!ahead.skipped && ahead.bounds.Intersects(options.region))
                    ahead.element->PrefetchForDrawing();
            }
            DrawingIndex::Entry& e = (*entries)[i];
            const bool drawn = !e.skipped && e.bounds.Intersects(options.region);
            if (drawn) {
                // A free title takes the size of its text when it is first laid out, and a
                // view gliding out lays out new ones every frame: their bounds are made anew
                // here, or every frame would start the index again.
                const unsigned long boxes = Shape::BoxesLaidOut();
                paint(e.element);
                if (Shape::BoxesLaidOut() != boxes)
                    e.bounds = DrawingBounds(e.element, pixelsPerPoint);
            }
            if (timeUp(drawn, i + 1)) {
                options.index->DrawnFrom();
                return false;
            }
        }
        options.index->DrawnFrom();
        next = entries->size();
        return true;
    }

    // The lists are walked from their start; stepping over what is done costs little next to
    // drawing it.
    size_t position = 0;
    auto run = [&](const auto& elements, bool shapesOnly, bool anywhere) {
        for (Shape* s : elements) {
            if (position++ < next)
                continue;
            const bool drawn = !(shapesOnly && s->IsClustered) && draw(s, anywhere);
            if (timeUp(drawn, position))
                return false;
        }
        return true;
    };
    const bool done =
        (clustersFirst ? run(model.clusters, false, false) && run(model.shapes, true, false)
                       : run(model.shapes, true, false) && run(model.clusters, false, false)) &&
        run(model.arrows, false, options.printed);
    if (!done)
        return false;
    next = position;
    return true;
}

} // namespace

wxRect DeviceAreaInModel(const wxDC& dc, const wxSize& deviceSize)
{
    return wxRect(wxPoint(dc.DeviceToLogicalX(0), dc.DeviceToLogicalY(0)),
                  wxPoint(dc.DeviceToLogicalX(deviceSize.x), dc.DeviceToLogicalY(deviceSize.y)));
}

void DrawModel(const Model& model, wxDC& dc, const ModelDrawOptions& options)
{
    size_t next = 0;
    DrawElements(model, dc, options, next, nullptr, false);
}

bool DrawModelUntil(const Model& model, wxDC& dc, const ModelDrawOptions& options, size_t& next,
                    std::chrono::steady_clock::time_point until)
{
    return DrawElements(model, dc, options, next, &until, false);
}

bool LayOutTextsAhead(const Model& model, wxDC& dc, const ModelDrawOptions& options, size_t& next,
                      std::chrono::steady_clock::time_point until)
{
    return DrawElements(model, dc, options, next, &until, true);
}
