// OverviewPanel: the whole model in front drawn small beside the canvases, with the part the
// canvas shows as a rectangle; a click or a drag in it moves the view there. Following the view
// (every scroll and zoom) costs a copy of the picture and a rectangle. The picture of the model
// is drawn again only when the model shows something new, a slice at a time while the program is
// idle, so that drawing a large model never holds up a frame of the canvas.
#pragma once

#include <chrono>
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

    // Brings the view's rectangle up to date with the canvas in front, and looks whether the
    // picture must be drawn again (at most every so often: it means a look at every element);
    // what the panel does whenever the program is idle. True while a picture is being drawn.
    bool FollowCanvas();
    // Draws the next slice of a picture under way, until the clock passes until; true once the
    // picture is done (or none was under way).
    bool DrawSlice(std::chrono::steady_clock::time_point until);
    // Paints the panel as its paint handler does, into any device context.
    void PaintTo(wxDC& dc);

    // Where the picture shown puts the model, and the view's rectangle on it.
    const OverviewLayout& PictureLayout() const { return layout; }
    const wxRect& ViewRectangle() const { return viewRect; }
    // A picture of the model in front is shown, and no other is being drawn.
    bool PictureReady() const;
    // How many pictures of a model were finished: following the view must not draw one.
    int pictureDrawings = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    // Starts drawing a new picture of the canvas's model.
    void StartPicture(VorlentCanvas* canvas, std::uint64_t fingerprint);

    std::function<VorlentCanvas*()> canvasInFront;
    // The picture shown, and what it shows: whose model, in what state.
    wxBitmap picture;
    OverviewLayout layout;
    const VorlentCanvas* pictureOf = nullptr;
    std::uint64_t pictureFingerprint = 0;
    // The picture under way, and where its drawing has got to.
    bool drawing = false;
    wxBitmap next;
    OverviewLayout nextLayout;
    const VorlentCanvas* nextOf = nullptr;
    std::uint64_t nextFingerprint = 0;
    size_t nextElement = 0;
    // When the model was last looked at.
    std::chrono::steady_clock::time_point lookedAt;
    wxRect viewRect;
};
