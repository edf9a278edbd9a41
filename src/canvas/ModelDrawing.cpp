#include "canvas/ModelDrawing.h"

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

} // namespace

void DrawModel(const VorlentCanvas& canvas, wxDC& dc, const ModelDrawOptions& options)
{
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc)
        return;
    MarksScope marks(options.selectionMarks);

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
