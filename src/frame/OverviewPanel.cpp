#include "frame/OverviewPanel.h"

#include <wx/cursor.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "canvas/VorlentCanvas.h"

namespace {

// Shown for the model's own background and for the rest of the panel.
const wxColour kPaper(*wxWHITE);
const wxColour kAround(230, 230, 230);
const wxColour kViewColour(30, 90, 200);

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
    // A second press soon after the first comes as a double click; it moves the view all the same.
    Bind(wxEVT_LEFT_DCLICK, &OverviewPanel::OnMouse, this);
    Bind(wxEVT_MOTION, &OverviewPanel::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &OverviewPanel::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    // Edits, scrolls and zooms all come from events; once they are handled the panel catches up.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        if (IsShownOnScreen())
            FollowCanvas();
        event.Skip();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        pictureOf = nullptr;
        Refresh();
        event.Skip();
    });
}

void OverviewPanel::FollowCanvas()
{
    VorlentCanvas* canvas = canvasInFront();
    const wxSize size = GetClientSize();
    if (!canvas || size.x <= 0 || size.y <= 0) {
        if (pictureOf) {
            pictureOf = nullptr;
            picture = wxBitmap();
            Refresh();
        }
        return;
    }
    const std::uint64_t fingerprint = OverviewFingerprint(*canvas->model);
    bool changed = false;
    if (canvas != pictureOf || fingerprint != pictureFingerprint || !picture.IsOk() ||
        picture.GetSize() != size) {
        DrawPicture(canvas);
        pictureFingerprint = fingerprint;
        changed = true;
    }
    const wxRect view = layout.ToPicture(canvas->VisibleModelRect());
    if (view != viewRect) {
        viewRect = view;
        changed = true;
    }
    if (changed)
        Refresh();
}

void OverviewPanel::DrawPicture(VorlentCanvas* canvas)
{
    const wxSize size = GetClientSize();
    layout = LayOutOverview(OverviewArea(*canvas->model), size);
    picture = wxBitmap(size, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(kAround));
    dc.Clear();
    if (!layout.area.IsEmpty()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kPaper));
        dc.DrawRectangle(layout.ToPicture(layout.area));
        DrawOverview(*canvas->model, dc, layout);
    }
    dc.SelectObject(wxNullBitmap);
    pictureOf = canvas;
    ++pictureDrawings;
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
