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

class DetailScope {
public:
    DetailScope(double pixels, double pixelsPerPoint, bool plain)
        : previousPixels(Shape::MinTextPixels()),
          previousPixelsPerPoint(Shape::TextPixelsPerPoint()), previousPlain(Shape::PlainFills())
    {
        Shape::SetMinTextPixels(pixels, pixelsPerPoint);
        Shape::SetPlainFills(plain);
    }
    ~DetailScope()
    {
        Shape::SetMinTextPixels(previousPixels, previousPixelsPerPoint);
        Shape::SetPlainFills(previousPlain);
    }
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;

private:
    double previousPixels;
    double previousPixelsPerPoint;
    bool previousPlain;
};

// Letters lower than this are a grey smudge at best.
constexpr double kMinTextPixels = 4.0;
// Below this scale a shape of the usual size is a few dozen pixels across: its gradient is not
// worth drawing, nor its outline a third of a pixel wide. From here up the picture is exactly the
// one drawn with every detail.
constexpr double kPlainFillScale = 0.35;

} // namespace

void DrawModel(const VorlentCanvas& canvas, wxDC& dc, const ModelDrawOptions& options)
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
            return;
    }
    MarksScope marks(options.selectionMarks && !options.printed);
    double sx = 1, sy = 1;
    dc.GetUserScale(&sx, &sy);
    // Texts are laid out at the screen's 96 dpi even where a context claims fewer (a graphics
    // context without a window says 72); culling must not think them smaller than they are.
    const double pixelsPerPoint = std::max(dc.GetPPI().y, 96) / 72.0;
    DetailScope detail(options.levelOfDetail ? kMinTextPixels : 0, pixelsPerPoint,
                       options.levelOfDetail && std::max(sx, sy) < kPlainFillScale);

    const bool cull = !options.region.IsEmpty();
    auto reaches = [&](Shape* s) {
        return !cull || DrawingReaches(s, pixelsPerPoint, options.region);
    };
    auto draw = [&](Shape* s) {
        // The plain printed look knows nothing of hiding; paper shows what the screen shows.
        if (options.printed) {
            if (s->IsVisible)
                s->DrawOnDC(dc);
        } else
            s->Draw(dc, gc);
    };
    auto drawShapes = [&] {
        for (Shape* s : canvas.shapes)
            if (!s->IsClustered && reaches(s))
                draw(s);
    };
    auto drawClusters = [&] {
        for (Cluster* c : canvas.clusters)
            if (reaches(c))
                draw(c);
    };
    if (canvas.shapesOnTop || options.printed) {
        drawClusters();
        drawShapes();
    } else {
        drawShapes();
        drawClusters();
    }
    for (Arrow* a : canvas.arrows)
        if (options.printed || reaches(a))
            draw(a);
}
