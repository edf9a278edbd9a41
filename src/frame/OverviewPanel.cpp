#include "frame/OverviewPanel.h"

#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "canvas/VorlentCanvas.h"

namespace {

// Shown for the model's own background and for the rest of the panel.
const wxColour kPaper(*wxWHITE);
const wxColour kAround(230, 230, 230);
const wxColour kViewColour(30, 90, 200);
// A look at every element of a large model takes a few milliseconds: done this often at most,
// an edit shows in the overview a moment later.
constexpr std::chrono::milliseconds kLookEvery(150);
// A slice of drawing while the program is idle; a frame of the canvas waits at most this long.
constexpr std::chrono::milliseconds kSlice(4);

} // namespace

OverviewPanel::OverviewPanel(wxWindow* parent, std::function<VorlentCanvas*()> canvasInFront_)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE),
      canvasInFront(std::move(canvasInFront_))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(240, 180)));
    SetCursor(wxCursor(wxCURSOR_HAND));
    SetToolTip("The whole model; click or drag to move the view");
    Bind(wxEVT_PAINT, &OverviewPanel::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &OverviewPanel::OnMouse, this);
    // A second press soon after the first comes as a double click; it moves the view all the
    // same.
    Bind(wxEVT_LEFT_DCLICK, &OverviewPanel::OnMouse, this);
    Bind(wxEVT_MOTION, &OverviewPanel::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &OverviewPanel::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    // Edits, scrolls and zooms all come from events; once they are handled the panel catches up.
    Bind(wxEVT_IDLE, &OverviewPanel::OnIdle, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        pictureOf = nullptr;
        drawing = false;
        Refresh();
        event.Skip();
    });
}

bool OverviewPanel::PictureReady() const
{
    return !drawing && picture.IsOk() && pictureOf && pictureOf == canvasInFront();
}

void OverviewPanel::OnIdle(wxIdleEvent& event)
{
    if (IsShownOnScreen() && FollowCanvas() &&
        !DrawSlice(std::chrono::steady_clock::now() + kSlice))
        event.RequestMore();
    event.Skip();
}

bool OverviewPanel::FollowCanvas()
{
    VorlentCanvas* canvas = canvasInFront();
    const wxSize size = GetClientSize();
    if (!canvas || size.x <= 0 || size.y <= 0) {
        if (pictureOf || drawing) {
            pictureOf = nullptr;
            drawing = false;
            picture = wxBitmap();
            Refresh();
        }
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    const bool otherCanvas = canvas != (drawing ? nextOf : pictureOf);
    if (otherCanvas || !picture.IsOk() || now - lookedAt >= kLookEvery) {
        lookedAt = now;
        const std::uint64_t fingerprint = OverviewFingerprint(*canvas->model);
        const bool shownIsCurrent = canvas == pictureOf && fingerprint == pictureFingerprint &&
                                    picture.IsOk() && picture.GetSize() == size;
        const bool underwayIsCurrent =
            drawing && canvas == nextOf && fingerprint == nextFingerprint;
        if (shownIsCurrent)
            drawing = false;
        else if (!underwayIsCurrent)
            StartPicture(canvas, fingerprint);
    }
    if (canvas == pictureOf) {
        const wxRect view = layout.ToPicture(canvas->VisibleModelRect());
        if (view != viewRect) {
            viewRect = view;
            Refresh();
        }
    }
    return drawing;
}

void OverviewPanel::StartPicture(VorlentCanvas* canvas, std::uint64_t fingerprint)
{
    const wxSize size = GetClientSize();
    nextLayout = LayOutOverview(OverviewArea(*canvas->model), size);
    next = wxBitmap(size, 24);
    wxMemoryDC dc(next);
    dc.SetBackground(wxBrush(kAround));
    dc.Clear();
    if (!nextLayout.area.IsEmpty()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kPaper));
        dc.DrawRectangle(nextLayout.ToPicture(nextLayout.area));
    }
    nextOf = canvas;
    nextFingerprint = fingerprint;
    nextElement = 0;
    drawing = true;
}

bool OverviewPanel::DrawSlice(std::chrono::steady_clock::time_point until)
{
    if (!drawing)
        return true;
    VorlentCanvas* canvas = canvasInFront();
    if (!canvas || canvas != nextOf) {
        drawing = false;
        return true;
    }
    {
        wxMemoryDC dc(next);
        if (!DrawOverviewUntil(*canvas->model, dc, nextLayout, nextElement, until))
            return false;
    }
    drawing = false;
    picture = next;
    layout = nextLayout;
    pictureOf = nextOf;
    pictureFingerprint = nextFingerprint;
    ++pictureDrawings;
    viewRect = layout.ToPicture(canvas->VisibleModelRect());
    Refresh();
    return true;
}

void OverviewPanel::PaintTo(wxDC& dc)
{
    if (!picture.IsOk()) {
        dc.SetBackground(wxBrush(kAround));
        dc.Clear();
        return;
    }
    dc.DrawBitmap(picture, 0, 0);
    if (layout.area.IsEmpty())
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(kViewColour, FromDIP(2)));
    dc.DrawRectangle(viewRect);
}

void OverviewPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintTo(dc);
}

void OverviewPanel::OnMouse(wxMouseEvent& event)
{
    if (event.LeftUp()) {
        if (HasCapture())
            ReleaseMouse();
        return;
    }
    if (!event.LeftIsDown() || layout.area.IsEmpty())
        return;
    if ((event.LeftDown() || event.LeftDClick()) && !HasCapture())
        CaptureMouse();
    VorlentCanvas* canvas = canvasInFront();
    if (!canvas || canvas != pictureOf)
        return;
    // A glide under way would carry the view away again.
    canvas->zoomTimer.Stop();
    canvas->CentreOn(layout.ToModel(event.GetPosition()));
    FollowCanvas();
    Update();
}
