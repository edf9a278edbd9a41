/*
 * Sets up the canvas around the model it owns, turns positions between window pixels and model
 * coordinates, picks cursors for tools, and paints. The constructor lends the model a view record
 * and a listener, and the destructor takes both back once the elements are gone. A paint first
 * tries to lay down the kept picture whose key matches the current view; failing that, it clears
 * the window, applies scroll and zoom, then draws the drag previews and the model over them. The
 * host is optional, so whatever reports to it checks for null first.
 */
#include "canvas/VorlentCanvas.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "canvas/CanvasHost.h"
#include "canvas/CommandIds.h"
#include "canvas/NoteFrame.h"
#include "document/ModelDrawing.h"
#include "res/Pictures.h"
#include "shapes/Arrow.h"
#include "shapes/Circle.h"
#include "shapes/Cluster.h"
#include "shapes/Hex.h"

VorlentCanvas::VorlentCanvas(wxWindow* parent, const ModelDefaults& defaults)
    : wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxHSCROLL | wxVSCROLL | wxWANTS_CHARS, "panel"),
      model(std::make_unique<Model>(defaults)), zoomTimer(this)
{
    // FromDIP answers in whole pixels, so converting 1 would lose the fraction. Converting 1000
    // keeps three decimals: at 150 % it gives 1500, and the scale is 1.5.
    view.dipScale = FromDIP(1000) / 1000.0;
    model->view = &view;
    model->listener = this;
    BuildCursors();

    SetSize(FromDIP(wxSize(1400, 1000)));
    virtualPixels = FromDIP(wxSize(2000, 2000));
    SetVirtualSize(virtualPixels);
    const wxSize rate = FromDIP(wxSize(16, 16));
    SetScrollRate(rate.x, rate.y);
    model->placementArea = GetVirtualSize();
    scrollArea = wxRect(model->placementArea);
    view.clientSize = GetClientSize();
    BindZoomEvents();

    SetFocus();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);

    Bind(wxEVT_PAINT, &VorlentCanvas::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &VorlentCanvas::OnLeftDown, this);
    // wxWidgets tries the handler bound last first, so this one takes the focus and skips the
    // event on to OnLeftDown. Bound in the other order, it would run only if OnLeftDown skipped.
    Bind(wxEVT_LEFT_DOWN, &VorlentCanvas::OnLeftDownFocus, this);
    Bind(wxEVT_LEFT_UP, &VorlentCanvas::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &VorlentCanvas::OnLeftDClick, this);
    Bind(wxEVT_MOTION, &VorlentCanvas::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &VorlentCanvas::OnLeaveWindow, this);
    Bind(wxEVT_CONTEXT_MENU, &VorlentCanvas::OnContextMenu, this);
    Bind(wxEVT_RIGHT_DOWN, &VorlentCanvas::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &VorlentCanvas::OnKeyDown, this);
    Bind(wxEVT_ENTER_WINDOW, [](wxMouseEvent& e) { e.Skip(); });
    Bind(wxEVT_SET_FOCUS, &VorlentCanvas::OnSetFocus, this);
    Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent& e) { e.Skip(); });
    Bind(wxEVT_TEXT_ENTER, &VorlentCanvas::OnTextEnter, this);
    Bind(wxEVT_SIZE, &VorlentCanvas::OnSize, this);
}

VorlentCanvas::~VorlentCanvas()
{
    zoomTimer.Stop();
    // A pop-up's destructor writes to the element it still points at, so the pop-ups must let go
    // before the elements are destroyed.
    NoteFrame::ForgetCanvas(this);
    // The elements go first, while the pointers they tell us to forget are still ours.
    model->DestroyAllElementsWithoutUndo();
    // The model outlives this body, and view, declared after it, is destroyed before it. Both
    // borrowed pointers are therefore cleared here, the listener only after the elements have sent
    // their last notices.
    model->listener = nullptr;
    model->view = nullptr;
}

// Fills cursors in the order of CanvasCursor: the table is indexed by that enum, so a cursor added
// there needs its row at the same place here.
void VorlentCanvas::BuildCursors()
{
    struct CursorPicture {
        const char* picture;
        int size;
        int hotX, hotY;
    };
    // Hot spots are in device-independent pixels, like the pictures.
    static const CursorPicture pictures[CursorCount] = {
        {"cursor-circle", 32, 0, 0},    {"cursor-rectangle", 32, 0, 0},
        {"cursor-hexagon", 32, 0, 0},   {"cursor-flathex", 32, 5, 5},
        {"cursor-roundrect", 32, 0, 0}, {"cursor-delete", 32, 5, 5},
        {"cursor-hand", 32, 5, 5},      {"cursor-link", 32, 5, 5},
        {"cursor-breaklink", 32, 5, 5}, {"cursor-addnote", 32, 5, 5},
        {"cursor-erasenote", 32, 5, 5}, {"cursor-paint", 24, 5, 5},
        {"cursor-move", 32, 0, 0},      {"cursor-pointer", 32, 16, 0},
    };
    for (int i = 0; i < CursorCount; ++i) {
        const CursorPicture& s = pictures[i];
        const wxSize size = FromDIP(wxSize(s.size, s.size));
        // Taken from the rounded pixel size rather than from the screen's scale, so that picture
        // and size agree: 32 becomes 48 at 150 %, a scale of 1.5.
        const double scale = double(size.x) / s.size;
        wxBitmap bmp = PictureBitmap(s.picture, wxSize(s.size, s.size), scale);
        if (!bmp.IsOk()) {
            // A picture that cannot be had leaves the standard cursor in its place, so every entry
            // can be passed to SetCursor.
            cursors[i] = *wxSTANDARD_CURSOR;
            continue;
        }
        wxImage img = bmp.ConvertToImage();
        // wxCursor reads the hot spot from the image's options, in the image's own pixels, so it
        // grows with the picture: 16 across becomes 24 at 150 %.
        const wxPoint hot = FromDIP(wxPoint(s.hotX, s.hotY));
        img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hot.x);
        img.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hot.y);
        cursors[i] = wxCursor(img);
    }
}

void VorlentCanvas::NotifySaved()
{
    if (host)
        host->ModelSaved(this);
}

int VorlentCanvas::DefaultClusterShape() const
{
    return host ? host->ClusterShape() : model->defaults.clusterShape;
}

void VorlentCanvas::ShowModelSettings(int defaultClusterShape)
{
    if (!host)
        return;
    host->ModelSettingsRead(model->solidColour, defaultClusterShape);
    ShowZoomLevel();
}

void VorlentCanvas::ShowHint(const wxString& text)
{
    if (host)
        host->ShowHint(text);
}

void VorlentCanvas::SetMode(int id)
{
    // Stored before the host is told, so that a host asking for the mode in ToolChanged finds the
    // new one. Without a host the mode still changes, but the cursor stays as it was.
    mode = id;
    if (!host)
        return;
    host->ToolChanged(id);
    UpdateCursor();
}

void VorlentCanvas::UpdateCursor()
{
    switch (mode) {
    case ID_TOOL_CIRCLE:
        SetCursor(cursors[CursorCircleTool]);
        break;
    case ID_TOOL_RECTANGLE:
        SetCursor(cursors[CursorRectangleTool]);
        break;
    case ID_TOOL_HEXAGON:
        SetCursor(cursors[CursorHexagonTool]);
        break;
    case ID_TOOL_FLAT_HEXAGON:
        SetCursor(cursors[CursorFlatHexagonTool]);
        break;
    case ID_TOOL_ROUNDED_RECTANGLE:
        SetCursor(cursors[CursorRoundedRectangleTool]);
        break;
    case ID_TOOL_TITLE:
        SetCursor(wxCursor(wxCURSOR_IBEAM));
        break;
    case ID_TOOL_DELETE:
        SetCursor(cursors[CursorDeleteTool]);
        break;
    case ID_TOOL_PANNING:
        SetCursor(cursors[CursorHand]);
        break;
    case ID_TOOL_LINK:
        SetCursor(cursors[CursorLinkTool]);
        break;
    case ID_TOOL_BREAK_LINK:
        SetCursor(cursors[CursorBreakLinkTool]);
        break;
    case ID_TOOL_ADD_NOTE:
        SetCursor(cursors[CursorAddNoteTool]);
        break;
    case ID_TOOL_ERASE_NOTE:
        SetCursor(cursors[CursorEraseNoteTool]);
        break;
    case ID_TOOL_SHAPE_COLOUR:
    case ID_TOOL_TEXT_COLOUR:
        SetCursor(cursors[CursorPaint]);
        break;
    case ID_TOOL_STRAIGHT_ARROW:
    case ID_TOOL_STAIRS_ARROW:
    case ID_TOOL_CURVED_ARROW:
    case ID_TOOL_LINE:
        SetCursor(wxCursor(wxCURSOR_CROSS));
        break;
    default:
        SetCursor(*wxSTANDARD_CURSOR);
        break;
    }
}

Shape* VorlentCanvas::FindShapeAt(const wxPoint& pt)
{
    // The element being dragged is not what lies under the pointer; a line being reshaped is.
    const Shape* dragged =
        activeShape && activeShape->Kind() != ElementKind::Line ? activeShape : nullptr;
    return model->ElementAt(pt, dragged, nullptr);
}

Shape* VorlentCanvas::FindShapeUnder(const wxPoint& pt, const Shape* skip)
{
    return model->ElementAt(pt, nullptr, skip);
}

// Prepares the context as PaintTo does, scroll first and then zoom, so that a click lands on what
// was painted there. With the origin at zero and a zoom of 2, device x 100 is model x 50.
wxPoint VorlentCanvas::ToLogical(const wxPoint& devicePt)
{
    wxClientDC dc(this);
    DoPrepareDC(dc);
    dc.SetUserScale(view.zoom, view.zoom);
    return wxPoint(dc.DeviceToLogicalX(devicePt.x), dc.DeviceToLogicalY(devicePt.y));
}

// The inverse of ToLogical, but both round to whole numbers: at zoom 0.5 one pixel covers two
// model units, so a point taken there and back can come out a unit off.
wxPoint VorlentCanvas::ToDevice(const wxPoint& logicalPt)
{
    wxClientDC dc(this);
    DoPrepareDC(dc);
    dc.SetUserScale(view.zoom, view.zoom);
    return wxPoint(dc.LogicalToDeviceX(logicalPt.x), dc.LogicalToDeviceY(logicalPt.y));
}

void VorlentCanvas::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    layoutSurface.Follow(dc);
    paintSize = dc.GetSize();
    lastPaintArea = GetUpdateRegion().GetBox();
    areaStale = true;
    // A drag shows its preview among the elements: a picture not to keep, nor to cover.
    const bool keeping = keepViews && !dragging && !rubberBand;
    if (keeping) {
        // The key includes paintSize, so the size must be read from the context before the kept
        // picture is asked for.
        keptView.Begin(dc, *this);
        if (keptView.Lay(ViewKey()))
            return;
    }
    const unsigned long boxes = Shape::BoxesLaidOut();
    PaintTo(dc);
    // A paint that gave free titles their sizes changed the bounds the next one culls by: the
    // next one is the picture to keep. (Keep itself passes over a paint of part of the window.)
    if (keeping && Shape::BoxesLaidOut() == boxes)
        keptView.Keep(ViewKey());
}

// Everything the kept picture depends on. A new setting that changes what PaintTo draws, without
// counting a revision, must join the key, or a repaint would copy an outdated picture.
KeptView::Key VorlentCanvas::ViewKey() const
{
    KeptView::Key key;
    key.model = model.get();
    key.revision = ElementsRevision();
    key.zoom = view.zoom;
    key.origin = CalcUnscrolledPosition(wxPoint(0, 0));
    key.size = paintSize;
    key.density = GetContentScaleFactor();
    key.background = GetBackgroundColour().GetRGBA();
    key.levelOfDetail = paintLevelOfDetail;
    key.culled = cullPainting;
    return key;
}

void VorlentCanvas::PaintTo(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    DoPrepareDC(dc);
    dc.SetUserScale(view.zoom, view.zoom);
    // Drawn before the model, so elements cover the previews, and before the empty-region return
    // below, so previews appear even where no element is to be drawn.
    DrawPreviews(dc);
    ModelDrawOptions options;
    options.levelOfDetail = paintLevelOfDetail;
    options.index = &drawingIndex;
    options.indexRevision = elementsRevision;
    // Below 2 % a shape of the usual size (200 by 100) is 4 pixels by 2, and Zoom to fit takes
    // a model of tens of thousands of elements there.
    if (paintLevelOfDetail)
        options.mapBelow = 0.02;
    if (cullPainting) {
        // The device area in model coordinates, narrowed to the region being repainted. (The
        // toolkit's own answer for the whole area is remembered across origin changes of one
        // context, so it is not asked for that.)
        options.region = DeviceAreaInModel(dc, dc.GetSize());
        // The context reports its clipping box in logical units, which are model coordinates now
        // that scroll and zoom are set. Asked before those were set, it could not be intersected
        // with the region.
        wxRect clip;
        if (dc.GetClippingBox(clip))
            options.region.Intersect(clip);
        // An empty view draws nothing rather than everything.
        if (options.region.IsEmpty())
            return;
    }
    DrawModel(*model, dc, options);
}

void VorlentCanvas::DrawPreviews(wxDC& dc)
{
    const wxPen pen(*wxBLUE, 4, wxPENSTYLE_DOT);
    if (rubberBand) {
        dc.SetPen(pen);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // The drag may run in any direction, so the corner is the lesser of each coordinate: from
        // (300, 200) to (100, 250) the rectangle starts at (100, 200) and measures 200 by 50.
        const int x = std::min(downPoint.x, lastPoint.x);
        const int y = std::min(downPoint.y, lastPoint.y);
        dc.DrawRectangle(x, y, std::abs(lastPoint.x - downPoint.x),
                         std::abs(lastPoint.y - downPoint.y));
    }
    if (dragging && (mode == ID_TOOL_STRAIGHT_ARROW || mode == ID_TOOL_STAIRS_ARROW ||
                     mode == ID_TOOL_CURVED_ARROW || mode == ID_TOOL_LINE)) {
        // Shift holds a line to the axis it has moved along further: from (100, 100) to (180, 130)
        // the end becomes (180, 100), and equal distances make it vertical. This changes lastPoint
        // itself, so whatever reads it afterwards gets the straightened end.
        if (mode == ID_TOOL_LINE && wxGetKeyState(WXK_SHIFT)) {
            if (std::abs(lastPoint.y - downPoint.y) < std::abs(lastPoint.x - downPoint.x))
                lastPoint.y = downPoint.y;
            else
                lastPoint.x = downPoint.x;
        }
        dc.SetPen(pen);
        dc.DrawLine(downPoint, lastPoint);
    }
}

void VorlentCanvas::OnSetFocus(wxFocusEvent& event)
{
    if (host) {
        host->CanvasActivated(this);
        ShowZoomLevel();
    }
    // wxWidgets needs focus events skipped so that its own handling of the focus still takes
    // place.
    event.Skip();
}

void VorlentCanvas::OnSize(wxSizeEvent& event)
{
    // The model sees the window's size only through the view record, so it is renewed before the
    // repaint is asked for.
    view.clientSize = GetClientSize();
    Refresh();
    event.Skip();
}

void VorlentCanvas::OnLeftDownFocus(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}

// Left empty without skipping the event, so that the request ends here instead of passing up to
// the parent window; right clicks are handled by OnRightDown.
void VorlentCanvas::OnContextMenu(wxContextMenuEvent&)
{
}

void VorlentCanvas::OnTextEnter(wxCommandEvent&)
{
    if (textCtrl)
        EndTextEdit();
}
