#include "canvas/ModelDrawing.h"

#include <algorithm>
#include <memory>

#include <wx/dc.h>
#include <wx/dcgraph.h>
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

} // namespace

void DrawModel(const VorlentCanvas& canvas, wxDC& dc, const ModelDrawOptions& options)
{
    std::unique_ptr<wxGraphicsContext> own(wxGraphicsContext::CreateFromUnknownDC(dc));
    wxGraphicsContext* gc = own.get();
    // A context made over a graphics context (the bands of a picture, SVG and PDF pages) lends
    // its own: the toolkit cannot make another one from it.
    if (!gc)
        if (auto* gcdc = wxDynamicCast(&dc, wxGCDC))
            gc = gcdc->GetGraphicsContext();
    if (!gc)
        return;
    MarksScope marks(options.selectionMarks);

    const bool cull = !options.region.IsEmpty();
    // Texts are laid out at the screen's 96 dpi even where a context claims fewer (a graphics
    // context without a window says 72); culling must not think them smaller than they are.
    const double pixelsPerPoint = std::max(dc.GetPPI().y, 96) / 72.0;
    auto reaches = [&](Shape* s) {
        return !cull || DrawingBounds(s, pixelsPerPoint).Intersects(options.region);
    };
    auto drawShapes = [&] {
        for (Shape* s : canvas.shapes)
            if (!s->IsClustered && reaches(s))
                s->Draw(dc, gc);
    };
    auto drawClusters = [&] {
        for (Cluster* c : canvas.clusters)
            if (reaches(c))
                c->Draw(dc, gc);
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
            a->Draw(dc, gc);
}
