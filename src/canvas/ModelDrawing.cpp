#include "canvas/ModelDrawing.h"

#include <algorithm>
#include <memory>

#include <wx/dc.h>
#include <wx/graphics.h>

#include "canvas/PaintBounds.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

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
    DetailScope(double pixels, bool plain)
        : previousPixels(Shape::MinTextPixels()), previousPlain(Shape::PlainFills())
    {
        Shape::SetMinTextPixels(pixels);
        Shape::SetPlainFills(plain);
    }
    ~DetailScope()
    {
        Shape::SetMinTextPixels(previousPixels);
        Shape::SetPlainFills(previousPlain);
    }
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;

private:
    double previousPixels;
    bool previousPlain;
};

// Letters lower than this are a grey smudge at best.
constexpr double kMinTextPixels = 4.0;
// Below this scale a shape of the usual size is a few dozen pixels across: its gradient is not
// worth drawing.
constexpr double kPlainFillScale = 0.3;

} // namespace

void DrawModel(const VorlentCanvas& canvas, wxDC& dc, const ModelDrawOptions& options)
{
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    MarksScope marks(options.selectionMarks);
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    DetailScope detail(options.levelOfDetail ? kMinTextPixels : 0,
                       options.levelOfDetail && std::max(sx, sy) < kPlainFillScale);

    const bool cull = !options.region.IsEmpty();
    const double pixelsPerPoint = dc.GetPPI().y / 72.0;
    auto reaches = [&](Shape* s) {
        return !cull || DrawingBounds(s, pixelsPerPoint).Intersects(options.region);
    };
    auto drawShapes = [&] {
        for (Shape* s : canvas.shapes)
            if (!s->IsClustered && reaches(s))
                s->Draw(dc, gc.get());
    };
    auto drawClusters = [&] {
        for (Cluster* c : canvas.clusters)
            if (reaches(c))
                c->Draw(dc, gc.get());
    };
    if (canvas.shapesOnTop) {
        drawClusters();
        drawShapes();
    } else {
        drawShapes();
        drawClusters();
    }
    for (Arrow* a : canvas.arrows)
        if (reaches(a))
            a->Draw(dc, gc.get());
}
