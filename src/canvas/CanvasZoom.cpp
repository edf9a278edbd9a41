// Zooming the view: at once by keys and wheel, animated by the Zoom in, Zoom out and Zoom to fit
// commands, always about a point that keeps showing the same part of the model; and the
// scrollable area, which follows the model and the zoom.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/dc.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "canvas/CanvasHost.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDrawing.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

namespace {

constexpr double kZoomStep = 1.2;
// Past these the keys, the wheel and the zoom commands stop; the step that crosses them still
// happens, so the zoom may end a little beyond.
constexpr double kMaxZoom = kMaxModelZoom;
constexpr double kMinZoom = 0.1;
// Zoom to fit of a tiny element would otherwise ask for a scale without bound; the model
// reader holds a file's zoom to the same range.
constexpr double kFitMinZoom = kMinModelZoom;
constexpr double kFitMaxZoom = kMaxModelZoom;
// Room beyond the model's edges, in model pixels, so that the outermost elements can be scrolled
// away from the window's edge.
constexpr int kModelMargin = 200;
// A virtual size the toolkit's scroll arithmetic holds without overflow.
constexpr double kMaxVirtual = 1e9;
constexpr int kZoomSteps = 10;
constexpr int kZoomPeriodMs = 15;
constexpr int kFitSteps = 20;
constexpr int kFitPeriodMs = 16;
// Texts of an animation's coming steps are laid out this far ahead: layouts are kept for a few
// zooms only, and further ahead they would be let go before their step came.
constexpr int kStepsAhead = 8;
// What a tick leaves free before the next one for the toolkit and the display: laying out
// ahead stops this long before the next tick is due.
constexpr std::chrono::milliseconds kTickReserve(2);
// A slice of laying out texts while the canvas is idle: input waits at most this long.
constexpr std::chrono::milliseconds kIdleSlice(2);

// Everything an element covers, for the area that must be reachable; a free line's rect means
// nothing, its two ends do.
void Extend(wxRect& box, bool& any, const wxRect& r)
{
    if (any) {
        box.Union(r);
    } else {
        box = r;
        any = true;
    }
}

wxRect ElementExtent(Shape* s)
{
    // A wxString constant: compared with a C string, the kind was converted for every element
    // at every zoom step.
    if (s->Kind() == ElementKind::Line) {
        auto* line = static_cast<Line*>(s);
        return wxRect(line->start, line->end);
    }
    return s->rect;
}

// The box around every shape, free line and cluster, and the arrows' corners; false for an
// empty model.
bool ModelBox(const VorlentCanvas& canvas, wxRect& box)
{
    bool any = false;
    for (Shape* s : canvas.model->shapes)
        Extend(box, any, ElementExtent(s));
    for (Cluster* c : canvas.model->clusters)
        Extend(box, any, c->rect);
    if (!any)
        return false;
    for (Arrow* a : canvas.model->arrows) {
        Extend(box, any, wxRect(a->tailPt, a->headPt));
        if (a->Style() == ArrowStyle::Stairs)
            for (const wxPoint& p : a->controlPts)
                Extend(box, any, wxRect(p, p));
    }
    return true;
}

// The pointer in window pixels, or the middle of the window when the pointer is elsewhere (on
// the ribbon, for a command): zooming about a point nobody sees would push the view away.
wxPoint ZoomPoint(wxWindow* win)
{
    const wxPoint p = win->ScreenToClient(wxGetMousePosition());
    const wxSize client = win->GetClientSize();
    if (wxRect(client).Contains(p))
        return p;
    return wxPoint(client.x / 2, client.y / 2);
}

} // namespace

void VorlentCanvas::BindZoomEvents()
{
    Bind(wxEVT_TIMER, &VorlentCanvas::OnTimer, this, zoomTimer.GetId());
    Bind(wxEVT_MOUSEWHEEL, &VorlentCanvas::OnMouseWheel, this);
    // Elements are added and moved by many operations; the scrollable area catches up with
    // them once the events of the moment are handled. Whatever moved was repainted, or told the
    // canvas the model changed: the area is looked at again only then, not in every idle event
    // of the texts laid out ahead, where going over a large model each time kept a core busy.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (areaStale) {
            areaStale = false;
            UpdateVirtualSize(false);
        }
        // The views guessed after a step of the wheel or the keys, or for a zoom come by any
        // other way (a file, a finished animation), about the pointer; an animation lays out
        // its own steps in its ticks.
        if (!zoomTimer.IsRunning() && viewsAhead.empty() && view.zoom != zoomGuessedFor &&
            layoutSurface.IsReady())
            GuessNextViews(ZoomPoint(this), kZoomStep);
        if (!zoomTimer.IsRunning() && !viewsAhead.empty()) {
            LayOutAhead(std::chrono::steady_clock::now() + kIdleSlice);
            if (!viewsAhead.empty())
                event.RequestMore();
        }
        event.Skip();
    });
}

void VorlentCanvas::ShowZoomLevel()
{
    if (host)
        host->ShowZoom(view.zoom);
}

wxPoint VorlentCanvas::FineScroll() const
{
    int ux = 0, uy = 0;
    GetViewStart(&ux, &uy);
    // Any other scroll (the scroll bars, panning, loading) leaves the unit the pixels were for.
    return wxPoint(ux == fineScrollFor.x ? fineScroll.x : 0,
                   uy == fineScrollFor.y ? fineScroll.y : 0);
}

wxRect VorlentCanvas::AreaWanted() const
{
    wxRect wanted = ModelArea();
    if (!fittedView.IsEmpty())
        wanted.Union(fittedView);
    return wanted;
}

bool VorlentCanvas::ElementsBox(wxRect& box) const
{
    const size_t count = model->shapes.size() + model->clusters.size() + model->arrows.size();
    if (!keptBox.kept || keptBox.revision != ElementsRevision() || keptBox.count != count) {
        keptBox.any = ModelBox(*this, keptBox.box);
        keptBox.kept = true;
        keptBox.revision = ElementsRevision();
        keptBox.count = count;
    }
#ifndef NDEBUG
    else {
        // A box kept past a change nobody told the window of would cut the scrollable area
        // short of an element: the builds the tests run stop there.
        wxRect fresh;
        const bool any = ModelBox(*this, fresh);
        if (any != keptBox.any || (any && fresh != keptBox.box)) {
            std::fprintf(stderr, "The kept box of the model is stale\n");
            std::abort();
        }
    }
#endif
    box = keptBox.box;
    return keptBox.any;
}

wxRect VorlentCanvas::ModelArea(bool mayKeep) const
{
    // Room beyond every edge of the model, and at least the placement area from the model's
    // zero, where new elements go. The area begins at the zero as it always has, so that the
    // scroll positions of files keep their meaning, unless the model reaches left of it or
    // above it.
    int left = 0, top = 0, right = model->placementArea.x, bottom = model->placementArea.y;
    wxRect box;
    if (mayKeep ? ElementsBox(box) : ModelBox(*this, box)) {
        if (box.GetLeft() < 0)
            left = box.GetLeft() - kModelMargin;
        if (box.GetTop() < 0)
            top = box.GetTop() - kModelMargin;
        right = std::max(right, box.GetRight() + 1 + kModelMargin);
        bottom = std::max(bottom, box.GetBottom() + 1 + kModelMargin);
    }
    return wxRect(wxPoint(left, top), wxSize(right - left, bottom - top));
}

namespace {

// The pixels a model extent covers at a zoom, within what the toolkit's scroll arithmetic
// holds; the start rounds down and the end up, so the area never cuts an element.
int StartPixel(int modelX, double atZoom)
{
    return static_cast<int>(std::max(-kMaxVirtual, std::floor(modelX * atZoom)));
}

int AreaPixels(int modelStart, int modelEnd, double atZoom)
{
    const double end = std::min(kMaxVirtual, std::ceil(modelEnd * atZoom));
    return static_cast<int>(std::min(kMaxVirtual, end - StartPixel(modelStart, atZoom)));
}

wxSize AreaPixels(const wxRect& area, double atZoom)
{
    return wxSize(AreaPixels(area.GetLeft(), area.GetRight() + 1, atZoom),
                  AreaPixels(area.GetTop(), area.GetBottom() + 1, atZoom));
}

// The scroll room of one direction: the view's origin within [start, start + size - client],
// or, where the area is smaller than the window, anywhere that keeps all of it in view.
int ClampToArea(int origin, int start, int size, int client)
{
    if (size > client)
        return std::max(start, std::min(origin, start + size - client));
    return std::max(start + size - client, std::min(origin, start));
}

} // namespace

wxPoint VorlentCanvas::AreaStart(double atZoom) const
{
    return wxPoint(StartPixel(scrollArea.x, atZoom), StartPixel(scrollArea.y, atZoom));
}

wxPoint VorlentCanvas::Centring() const
{
    // Kept only while the area still fits: a larger zoom or a smaller window ends it.
    const wxSize pixels = AreaPixels(scrollArea, view.zoom);
    const wxSize client = GetClientSize();
    return wxPoint(std::max(0, std::min(centring.x, client.x - pixels.x)),
                   std::max(0, std::min(centring.y, client.y - pixels.y)));
}

wxPoint VorlentCanvas::GetViewOrigin() const
{
    int ux = 0, uy = 0, ppuX = 0, ppuY = 0;
    GetViewStart(&ux, &uy);
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    return wxPoint(ux * ppuX, uy * ppuY) + FineScroll() + AreaStart(view.zoom) - Centring();
}

void VorlentCanvas::ScrollToOrigin(const wxPoint& origin)
{
    int ppuX = 0, ppuY = 0;
    GetScrollPixelsPerUnit(&ppuX, &ppuY);
    ppuX = std::max(1, ppuX);
    ppuY = std::max(1, ppuY);
    // Never past the ends of the scrollable area: the toolkit stops at a whole unit that may
    // lie beyond it, and the pixels within a unit would carry the view further still, showing
    // nothing there and hiding the model's edge where no scroll bar can bring it back.
    const wxPoint start = AreaStart(view.zoom);
    const wxSize pixels = AreaPixels(scrollArea, view.zoom);
    const wxSize client = GetClientSize();
    const int ox = ClampToArea(origin.x, start.x, pixels.x, client.x) - start.x;
    const int oy = ClampToArea(origin.y, start.y, pixels.y, client.y) - start.y;
    centring = wxPoint(std::max(0, -ox), std::max(0, -oy));
    const int sx = std::max(0, ox), sy = std::max(0, oy);
    Scroll(sx / ppuX, sy / ppuY);
    int ux = 0, uy = 0;
    GetViewStart(&ux, &uy);
    // Where the toolkit stopped short of the unit asked for, the pixels within it mean nothing.
    fineScroll = wxPoint(ux == sx / ppuX ? sx % ppuX : 0, uy == sy / ppuY ? sy % ppuY : 0);
    fineScrollFor = wxPoint(ux, uy);
}

wxPoint VorlentCanvas::ScrollPositionToSave() const
{
    // In the units of a canvas that reads a model (ClearModel sets them), whatever this one
    // scrolls by: a new canvas scrolls by display-scaled units, and its position counted in
    // those opened elsewhere in the model. What is written is worked out afresh: an edit made
    // straight through the model, with no repaint yet, must not be saved against an old area.
    const wxRect wanted = ModelArea(false);
    const wxPoint from =
        GetViewOrigin() - wxPoint(StartPixel(wanted.x, view.zoom), StartPixel(wanted.y, view.zoom));
    return wxPoint(std::max(0, from.x / kReadScrollUnit), std::max(0, from.y / kReadScrollUnit));
}

void VorlentCanvas::DoPrepareDC(wxDC& dc)
{
    wxScrolled<wxPanel>::DoPrepareDC(dc);
    const wxPoint shift = FineScroll() + AreaStart(view.zoom) - Centring();
    if (shift.x || shift.y) {
        const wxPoint o = dc.GetDeviceOrigin();
        dc.SetDeviceOrigin(o.x - shift.x, o.y - shift.y);
    }
}

wxSize VorlentCanvas::VirtualSizeAt(double atZoom) const
{
    return AreaPixels(AreaWanted(), atZoom);
}

void VorlentCanvas::UpdateVirtualSize(bool mayShrink)
{
    wxRect want = AreaWanted();
    wxSize pixels = AreaPixels(want, view.zoom);
    if (!mayShrink) {
        want.Union(scrollArea);
        pixels = AreaPixels(want, view.zoom);
        pixels.IncTo(virtualPixels);
    }
    // The toolkit reports at least the client size as the virtual size: what was set is kept.
    if (want == scrollArea && pixels == virtualPixels)
        return;
    // An area that grows to the left or upwards moves every scroll position: the view keeps
    // its origin in the model instead.
    const bool startMoves = want.GetTopLeft() != scrollArea.GetTopLeft();
    const wxPoint origin = GetViewOrigin();
    // A smaller area pulls the scroll position back inside it, and the toolkit answers that
    // scroll with a paint there and then, at the new scale but the old position: a whole frame
    // nobody sees, which doubled the time of a zoom step. Frozen, the window paints once, when
    // the caller has scrolled to where it wants.
    wxWindowUpdateLocker noPaintYet(this);
    scrollArea = want;
    if (pixels != virtualPixels) {
        virtualPixels = pixels;
        SetVirtualSize(pixels);
    }
    if (startMoves)
        ScrollToOrigin(origin);
}

wxRealPoint VorlentCanvas::FocusAt(const wxPoint& devicePt) const
{
    // A run of steps about the same point, with no other scrolling in between, keeps the exact
    // point of the first step: measured again from whole pixels each time, the rounding of
    // every step would add up and the point would wander.
    const wxPoint origin = GetViewOrigin();
    if (devicePt == zoomFocusDevice && origin == zoomFocusOrigin && view.zoom == zoomFocusZoom)
        return zoomFocus;
    return wxRealPoint((devicePt.x + origin.x) / view.zoom, (devicePt.y + origin.y) / view.zoom);
}

void VorlentCanvas::SetZoomAbout(double newZoom, const wxPoint& devicePt)
{
    zoomFocus = FocusAt(devicePt);
    view.zoom = newZoom;
    SetScale(view.zoom, view.zoom);
    UpdateVirtualSize();
    ScrollToOrigin(wxPoint(static_cast<int>(std::lround(zoomFocus.x * view.zoom - devicePt.x)),
                           static_cast<int>(std::lround(zoomFocus.y * view.zoom - devicePt.y))));
    zoomFocusDevice = devicePt;
    zoomFocusOrigin = GetViewOrigin();
    zoomFocusZoom = view.zoom;
    // Refreshed before the zoom text is shown: the status bar paints whatever is waiting there
    // and then, and the canvas must be waiting whole by then, not only the strip its scroll
    // uncovered, or it paints twice.
    RefreshView();
    ShowZoomLevel();
}

void VorlentCanvas::ZoomIn()
{
    ZoomIn(ZoomPoint(this));
}

void VorlentCanvas::ZoomOut()
{
    ZoomOut(ZoomPoint(this));
}

void VorlentCanvas::ZoomIn(const wxPoint& devicePt)
{
    // A held key would otherwise drive the scale on until the arithmetic overflows.
    if (view.zoom >= kMaxZoom)
        return;
    SetZoomAbout(view.zoom * kZoomStep, devicePt);
    GuessNextViews(devicePt, kZoomStep);
}

void VorlentCanvas::ZoomOut(const wxPoint& devicePt)
{
    if (view.zoom <= kMinZoom)
        return;
    SetZoomAbout(view.zoom / kZoomStep, devicePt);
    GuessNextViews(devicePt, 1 / kZoomStep);
}

void VorlentCanvas::GuessNextViews(const wxPoint& devicePt, double factor)
{
    // The next turn of the wheel or press of a key most likely goes on the same way, else back.
    viewsAhead.clear();
    viewAheadNext = 0;
    zoomGuessedFor = view.zoom;
    const wxRealPoint focus = FocusAt(devicePt);
    for (double next : {view.zoom * factor, view.zoom / factor}) {
        const wxPoint origin(static_cast<int>(std::lround(focus.x * next - devicePt.x)),
                             static_cast<int>(std::lround(focus.y * next - devicePt.y)));
        viewsAhead.push_back({animStep + 1, next, ScrollableOrigin(origin, next)});
    }
}

wxPoint VorlentCanvas::ScrollableOrigin(const wxPoint& origin, double atZoom) const
{
    // As ScrollToOrigin stops it, in the area atZoom gives the model.
    const wxSize client = GetClientSize();
    const wxRect wanted = AreaWanted();
    const wxSize pixels = AreaPixels(wanted, atZoom);
    return wxPoint(ClampToArea(origin.x, StartPixel(wanted.x, atZoom), pixels.x, client.x),
                   ClampToArea(origin.y, StartPixel(wanted.y, atZoom), pixels.y, client.y));
}

void VorlentCanvas::OnMouseWheel(wxMouseEvent& event)
{
    EndTextEdit();
    if (event.GetWheelRotation() > 0)
        ZoomIn(event.GetPosition());
    else
        ZoomOut(event.GetPosition());
    // Not skipped: the toolkit would scroll the view by the same wheel turn and carry the
    // point under the pointer away.
}

void VorlentCanvas::StartZoomAnimation(double factor)
{
    if (zoomTimer.IsRunning())
        return;
    if ((factor > 1 && view.zoom >= kMaxZoom) || (factor < 1 && view.zoom <= kMinZoom))
        return;
    zoomAnchor = ZoomPoint(this);
    startZoom = view.zoom;
    targetZoom = view.zoom * factor;
    animSteps = kZoomSteps;
    animStep = 0;
    fitting = false;
    zoomTimer.Start(kZoomPeriodMs);
    PlanViewsAhead();
    LayOutAhead(std::chrono::steady_clock::now() + std::chrono::milliseconds(kZoomPeriodMs) -
                kTickReserve);
}

void VorlentCanvas::ZoomToFit()
{
    wxRect box;
    if (!ElementsBox(box))
        return;
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    startZoom = view.zoom;
    // A margin of a tenth of the model on every side.
    const int mx = static_cast<int>(box.width * 0.1);
    const int my = static_cast<int>(box.height * 0.1);
    const int w = box.width + 2 * mx;
    const int h = box.height + 2 * my;
    targetZoom = std::min(double(client.y) / h, double(client.x) / w);
    targetZoom = std::max(kFitMinZoom, std::min(kFitMaxZoom, targetZoom));

    // The view glides from what it shows now to the padded box, centred.
    const wxPoint origin = GetViewOrigin();
    fitFromCentre = wxRealPoint((origin.x + client.x / 2.0) / view.zoom,
                                (origin.y + client.y / 2.0) / view.zoom);
    fitToCentre = wxRealPoint(box.x - mx + w / 2.0, box.y - my + h / 2.0);
    // The model centred may need the view to reach past the area on one side, where the
    // margin is narrower than the room the window has to spare; the area takes the view in.
    const wxSize half(static_cast<int>(std::ceil(client.x / targetZoom / 2)) + 1,
                      static_cast<int>(std::ceil(client.y / targetZoom / 2)) + 1);
    fittedView = wxRect(wxPoint(static_cast<int>(std::floor(fitToCentre.x)) - half.x,
                                static_cast<int>(std::floor(fitToCentre.y)) - half.y),
                        wxSize(2 * half.x + 1, 2 * half.y + 1));
    fitting = true;
    animSteps = kFitSteps;
    animStep = 0;
    zoomTimer.Start(kFitPeriodMs);
    PlanViewsAhead();
    // The first tick is a period away, time the first steps' texts are laid out in.
    LayOutAhead(std::chrono::steady_clock::now() + std::chrono::milliseconds(kFitPeriodMs) -
                kTickReserve);
}

void VorlentCanvas::GlideTo(const wxRealPoint& centre, double atZoom)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    zoomTimer.Stop();
    const wxPoint shown = ToLogical(wxPoint(client.x / 2, client.y / 2));
    fitFromCentre = wxRealPoint(shown.x, shown.y);
    fitToCentre = centre;
    startZoom = view.zoom;
    targetZoom = std::max(kFitMinZoom, std::min(kFitMaxZoom, atZoom));
    fitting = true;
    animSteps = kFitSteps;
    animStep = 0;
    zoomTimer.Start(kFitPeriodMs);
    PlanViewsAhead();
    LayOutAhead(std::chrono::steady_clock::now() + std::chrono::milliseconds(kFitPeriodMs) -
                kTickReserve);
}

double VorlentCanvas::AnimationZoom(int step) const
{
    const double t = double(step) / animSteps;
    return startZoom + t * (targetZoom - startZoom);
}

wxPoint VorlentCanvas::AnimationOrigin(int step, double stepZoom) const
{
    const double t = double(step) / animSteps;
    if (fitting) {
        const wxSize client = GetClientSize();
        const double x = fitFromCentre.x + t * (fitToCentre.x - fitFromCentre.x);
        const double y = fitFromCentre.y + t * (fitToCentre.y - fitFromCentre.y);
        return wxPoint(static_cast<int>(std::lround(x * stepZoom - client.x / 2.0)),
                       static_cast<int>(std::lround(y * stepZoom - client.y / 2.0)));
    }
    // The steps of Zoom in and Zoom out keep the model point under the anchor.
    const wxRealPoint focus = FocusAt(zoomAnchor);
    return wxPoint(static_cast<int>(std::lround(focus.x * stepZoom - zoomAnchor.x)),
                   static_cast<int>(std::lround(focus.y * stepZoom - zoomAnchor.y)));
}

void VorlentCanvas::PlanViewsAhead()
{
    viewsAhead.clear();
    viewAheadNext = 0;
    for (int step = 1; step <= animSteps; ++step) {
        const double stepZoom = AnimationZoom(step);
        viewsAhead.push_back(
            {step, stepZoom, ScrollableOrigin(AnimationOrigin(step, stepZoom), stepZoom)});
    }
}

void VorlentCanvas::LayOutAhead(std::chrono::steady_clock::time_point until)
{
    // Steps already painted need nothing more.
    auto coming = std::find_if(viewsAhead.begin(), viewsAhead.end(),
                               [this](const ViewAhead& v) { return v.step > animStep; });
    if (coming != viewsAhead.begin()) {
        viewsAhead.erase(viewsAhead.begin(), coming);
        viewAheadNext = 0;
    }
    while (!viewsAhead.empty() && viewsAhead.front().step <= animStep + kStepsAhead &&
           std::chrono::steady_clock::now() < until) {
        std::unique_ptr<wxDC> dc = layoutSurface.NewDC();
        if (!dc)
            return;
        const ViewAhead& ahead = viewsAhead.front();
        // Elements place their texts by the zoom of the view, which for now is the one ahead.
        struct ZoomFor {
            double& zoom;
            const double shown;
            ~ZoomFor() { zoom = shown; }
        } shownAgainAfter{view.zoom, view.zoom};
        view.zoom = ahead.zoom;
        dc->SetDeviceOrigin(-ahead.origin.x, -ahead.origin.y);
        dc->SetUserScale(ahead.zoom, ahead.zoom);
        ModelDrawOptions options;
        options.levelOfDetail = paintLevelOfDetail;
        options.index = &drawingIndex;
        options.indexRevision = elementsRevision;
        if (cullPainting) {
            // The area the paint will cover, found as the paint finds it.
            options.region = DeviceAreaInModel(*dc, paintSize.x > 0 ? paintSize : GetClientSize());
        }
        if (!LayOutTextsAhead(*this->model, *dc, options, viewAheadNext, until))
            return;
        viewsAhead.erase(viewsAhead.begin());
        viewAheadNext = 0;
    }
}

void VorlentCanvas::OnTimer(wxTimerEvent&)
{
    const auto tickStart = std::chrono::steady_clock::now();
    if (animStep >= animSteps) {
        view.zoom = targetZoom;
        SetScale(view.zoom, view.zoom);
        zoomTimer.Stop();
        fitting = false;
        viewsAhead.clear();
        return;
    }
    const double next = AnimationZoom(animStep + 1);
    if (fitting) {
        view.zoom = next;
        SetScale(view.zoom, view.zoom);
        UpdateVirtualSize();
        ScrollToOrigin(AnimationOrigin(animStep + 1, view.zoom));
        RefreshView();
        ShowZoomLevel();
    } else {
        SetZoomAbout(next, zoomAnchor);
    }
    ++animStep;
    // Painted now rather than when the toolkit gets round to it: the timer outranks painting,
    // and a step whose paint takes longer than a tick would otherwise be skipped unseen.
    Update();
    // What is left of the period goes to the coming steps' texts. The toolkit times the next
    // tick from the start of this one.
    LayOutAhead(tickStart + std::chrono::milliseconds(zoomTimer.GetInterval()) - kTickReserve);
}
