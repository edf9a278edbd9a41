// VorlentCanvas: the editing view of one open model. It owns every element of the model,
// the selection, the current tool and the view state, paints the model and turns input into
// edits. Other parts of the program read and change its fields directly.
#pragma once

#include <algorithm>
#include <list>
#include <vector>

#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "canvas/UndoSnapshot.h"

class Shape;
class Cluster;
class Arrow;
class VorlentFrame;
class wxTextCtrl;
class wxGraphicsContext;

// Tool and hover cursors, in the order the canvas keeps them.
enum CanvasCursor {
    CursorCircleTool,
    CursorRectangleTool,
    CursorHexagonTool,
    CursorFlatHexagonTool,
    CursorRoundedRectangleTool,
    CursorDeleteTool,
    CursorHand,
    CursorLinkTool,
    CursorBreakLinkTool,
    CursorAddNoteTool,
    CursorEraseNoteTool,
    CursorPaint,
    CursorMove,
    CursorPointer,
    CursorCount
};

class VorlentCanvas : public wxScrolled<wxPanel> {
public:
    explicit VorlentCanvas(wxWindow* parent);
    ~VorlentCanvas() override;

    void LoadDefaults();
    void SetMode(int id);
    void UpdateCursor();

    Shape* AddCircle(const wxPoint& pt);
    Shape* AddRectangle(const wxPoint& pt, int style);
    Shape* AddHexagon(const wxPoint& pt);
    Shape* AddFlatHexagon(const wxPoint& pt);

    Shape* FindShapeAt(const wxPoint& pt);
    void BringToFront(Shape* element);
    void Select(Shape* element);
    void Unselect(Shape* element);
    void DeleteShape(Shape* element);
    void DeleteSelection();
    void DeleteArrow(Arrow* arrow);
    void DeleteCluster(Cluster* cluster);
    void SetShapeColour(const wxColour& colour);
    void SetTextColour(const wxColour& colour);

    wxPoint ToLogical(const wxPoint& devicePt);
    wxPoint ToDevice(const wxPoint& logicalPt);

    // Re-arranges one cluster around its members, or every selected cluster for null.
    void ReorganiseCluster(Cluster* cluster);

    // Grouping and clusters. GroupSelection arranges the selected shapes of one kind and returns
    // the rectangle around them, or an empty rectangle when nothing could be grouped.
    wxRect GroupSelection();
    void ArrangeInGrid();
    void ArrangeHexagons();
    void ArrangeFlatHexagons();
    void CreateCluster(int style);
    void UnclusterSelection();
    // The first free top-left position for a rectangle of that size among the top-level shapes
    // and clusters other than excluded, or (-1, -1).
    wxPoint FindFreePlace(const wxSize& size, Shape* excluded);

    void SaveUndoState();
    void Undo();
    void Redo();
    void EndTextEdit();

    // Model files (reading and writing live with the file format).
    bool SaveModel(const wxString& path = wxEmptyString);
    bool LoadModel(const wxString& path, bool showErrors);
    void ClearModel();
    // Offers to save a modified model; false when the user cancelled or the save failed.
    bool AskSaveIfModified();

    // Mouse editing.
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void SelectInRect(const wxRect& area);
    // Takes a dragged cluster member out of its cluster once the cluster no longer holds it
    // whole, putting it back among the top-level shapes.
    void RemoveShapeFromCluster(Shape* pShape);

    // Called by an element as it is destroyed, so that no pointer to it stays behind.
    void ForgetElement(Shape* element);

    // Paints the view as the paint handler does, into any device context.
    void PaintTo(wxDC& dc);

    // Zoom and view (CanvasZoom.cpp). ZoomIn and ZoomOut step by 1.2 at once, about a point of
    // the window (the pointer when none is given) that keeps showing the same model point.
    void ZoomIn();
    void ZoomOut();
    void ZoomIn(const wxPoint& devicePt);
    void ZoomOut(const wxPoint& devicePt);
    // The animated zoom of the Zoom in and Zoom out commands; refused while one runs.
    void StartZoomAnimation(double factor);
    void ZoomToFit();
    void OnTimer(wxTimerEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    // Makes the scrollable area cover the whole model at the current zoom; without mayShrink
    // it only ever grows, so that the scroll bars keep still while the user edits.
    void UpdateVirtualSize(bool mayShrink = true);
    // The top-left of the view in pixels of the zoomed model, exact to the pixel, and a scroll
    // to such a position. Scroll positions are kept in whole scroll units; zooming about a
    // point needs the pixels in between as well.
    wxPoint GetViewOrigin() const;
    void ScrollToOrigin(const wxPoint& origin);
    void DoPrepareDC(wxDC& dc) override;
    // Where new clusters, pasted elements and imported shapes are placed: a fixed area, so
    // that a model grown past it does not change where the next element goes.
    wxSize placementArea{2000, 2000};
    // One magnet step (CanvasSnap.cpp): moves the hexagon so that its side `side` lies on the
    // facing side of the nearest hexagon of its kind within `range`; false when none is.
    bool SnapHexagon(Shape* hexagon, int side, int range);

    // Painting skips elements that cannot reach the visible area; tests and benchmarks turn
    // that off to compare with drawing everything.
    bool cullPainting = true;
    // Likewise for leaving out text too small to read.
    bool paintLevelOfDetail = true;

    const wxCursor& GetCanvasCursor(CanvasCursor which) const { return cursors[which]; }

    int lineHandle = 0;
    bool dragging = false;
    bool panning = false;
    bool modified = false;
    bool magnet = false;
    bool shapesOnTop = false;
    bool rubberBand = false;
    bool editing = false;
    bool showIcons = true;
    bool showNumbers = false;
    int mode = 0;
    wxColour shapeColour;
    wxColour clusterColour;
    wxColour textColour;
    int shapeFontSize = 12;
    int clusterFontSize = 16;
    int titleFontSize = 18;
    int numberFontSize = 12;
    int lastNumber = 0;
    bool solidColour = false;
    std::list<Shape*> shapes;
    std::list<Cluster*> clusters;
    std::list<Arrow*> arrows;
    std::vector<Shape*> selection;
    // The program-wide clipboard: owned clones shared by every canvas, so that elements copied
    // in one tab can be pasted into another.
    inline static std::list<Shape*> clipboard;
    wxString modelPath;
    double targetZoom = 1.0;
    double startZoom = 1.0;
    int animSteps = 10;
    int animStep = 0;
    int fitViewStart[2] = {0, 0};
    int fitTargetView[2] = {0, 0};
    wxPoint zoomAnchor;
    wxTimer zoomTimer;
    wxCursor cursors[CursorCount];
    VorlentFrame* frame = nullptr;
    wxTextCtrl* textCtrl = nullptr;
    Shape* editedShape = nullptr;
    Shape* activeShape = nullptr;
    wxPoint dragDelta;
    wxPoint downPoint;
    wxPoint lastPoint;
    double zoom = 1.0;
    wxPoint panStartMouse;
    int panStartView[2] = {0, 0};
    // Undo and redo: snapshots of the whole model, arrows included.
    UndoHistory undoHistory;

private:
    // Deletes every element of the model and empties the lists and the selection.
    void DeleteAllElements();
    void BuildCursors();
    void DrawPreviews(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDownFocus(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    // Takes an element out of whichever list holds it and destroys it.
    void DestroyElement(Shape* element);

    // Mouse capture that always ends cleanly, even when the toolkit takes it away.
    void GrabMouse();
    void FreeMouse();
    bool captureLostBound = false;
    // Where features that arrive later plug into mouse editing (CanvasMouse.cpp).
    void EditTextOnPress(Shape* element);
    void OpenTitleEditor(const wxPoint& pt);
    void RunLinkNoteTool(Shape* element);
    void ShowNotePopup(Shape* element, const wxPoint& screenPt);
    void SnapWhileDragging(const wxPoint& step);
    // Zoom helpers (CanvasZoom.cpp).
    void BindZoomEvents();
    void SetZoomAbout(double newZoom, const wxPoint& devicePt);
    void ShowZoomLevel();
    wxPoint FineScroll() const;
    wxPoint fineScroll;
    wxPoint fineScrollFor;
    // The model point the last zoom step kept in place, and the view it left.
    wxRealPoint zoomFocus;
    wxPoint zoomFocusDevice{-1, -1};
    wxPoint zoomFocusOrigin;
    double zoomFocusZoom = 0;
    // Zoom to fit moves the view's centre as well as the zoom, from and to these model points.
    bool fitting = false;
    wxRealPoint fitFromCentre;
    wxRealPoint fitToCentre;

public:
    // The double-click on an element's link icon, or on its note icon while it shows a note:
    // opens the link or the note and returns true; false when pt is on neither.
    bool OpenLinkOrNoteAt(Shape* element, const wxPoint& pt);
};

// Takes the first occurrence of item out of a canvas list; false when it was not there.
template <typename List, typename T> bool RemoveFrom(List& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
