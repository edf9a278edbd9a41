#include "document/ModelDrawing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>

#include "document/DrawingIndex.h"
#include "document/PaintBounds.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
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

#ifndef NDEBUG
// An index that disagrees with the elements means a change its keeper never heard of: the
// window would leave an element out, or draw one that is gone. The builds the tests run stop
// there, at the paint that would have gone wrong.
void CheckIndex(const Model& model, const std::vector<DrawingIndex::Entry>& entries,
                bool clustersFirst, double pixelsPerPoint, const wxRect& region)
{
    size_t i = 0;
    auto check = [&](Shape* s, bool topLevelList) {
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
    };
    auto shapes = [&] {
        for (Shape* s : model.shapes)
            check(s, true);
    };
    auto clusters = [&] {
        for (Cluster* c : model.clusters)
            check(c, false);
    };
    if (clustersFirst) {
        clusters();
        shapes();
    } else {
        shapes();
        clusters();
    }
    for (Arrow* a : model.arrows)
        check(a, false);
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
    auto paint = [&](Shape* s) {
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

    const std::vector<DrawingIndex::Entry>* entries =
        cull && options.index && !options.printed
            ? options.index->For(model, pixelsPerPoint, clustersFirst, options.indexRevision)
            : nullptr;
    if (entries) {
#ifndef NDEBUG
        CheckIndex(model, *entries, clustersFirst, pixelsPerPoint, options.region);
#endif
        for (size_t i = next; i < entries->size(); ++i) {
            const DrawingIndex::Entry& e = (*entries)[i];
            const bool drawn = !e.skipped && e.bounds.Intersects(options.region);
            if (drawn)
                paint(e.element);
            if (timeUp(drawn, i + 1))
                return false;
        }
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
