// OverviewPanel: the whole model in front drawn small beside the canvases, with the part the
// canvas shows as a rectangle; a click or a drag in it moves the view there. The picture of the
// model is drawn again only when the model shows something new, so that following the view
// (every scroll and zoom) costs a copy of the picture and a rectangle.
#pragma once

#include <cstdint>
#include <functional>

#include <wx/bitmap.h>
#include <wx/window.h>

#include "document/ModelOverview.h"

class VorlentCanvas;

class OverviewPanel : public wxWindow {
public:
    // canvasInFront: the canvas shown, asked afresh every time.
    OverviewPanel(wxWindow* parent, std::function<VorlentCanvas*()> canvasInFront);

    // Brings the picture and the view's rectangle up to date with the canvas in front; what the
    // panel does whenever the program is idle.
    void FollowCanvas();
    // Paints the panel as its paint handler does, into any device context.
    void PaintTo(wxDC& dc);

    // Where the picture puts the model, and the view's rectangle on it.
    const OverviewLayout& PictureLayout() const { return layout; }
    const wxRect& ViewRectangle() const { return viewRect; }
    // How many times the model was drawn: following the view alone must not draw it again.
    int pictureDrawings = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void DrawPicture(VorlentCanvas* canvas);

    std::function<VorlentCanvas*()> canvasInFront;
    wxBitmap picture;
    OverviewLayout layout;
    // What the picture shows: whose model, in what state.
    const VorlentCanvas* pictureOf = nullptr;
    std::uint64_t pictureFingerprint = 0;
    wxRect viewRect;
};
