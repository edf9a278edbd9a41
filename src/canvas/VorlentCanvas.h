// VorlentCanvas: the editing view of one open model. It owns every element of the model,
// the selection, the current tool and the view state, paints the model and turns input into
// edits. Other parts of the program read and change its fields directly.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <vector>

#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "canvas/CanvasModel.h"
#include "canvas/UndoSnapshot.h"
#include "shapes/TextMeasure.h"

class Shape;
class Cluster;
class Arrow;
class VorlentFrame;
class wxTextCtrl;
class wxMenu;
class wxGraphicsContext;
class wxDialog;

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

// The program-wide clipboard: copies of elements that belong to no canvas, shared by every tab, so
// that what is copied in one model can be pasted into another after the first one is closed.
class ElementClipboard {
public:
    ElementClipboard() = default;
    ElementClipboard(const ElementClipboard&) = delete;
    ElementClipboard& operator=(const ElementClipboard&) = delete;
    ~ElementClipboard() { Clear(); }

    bool empty() const { return elements.empty(); }
    // Takes a copy over; it must belong to no canvas.
    void Add(Shape* copy);
    // Frees every copy.
    void Clear();
    const std::vector<Shape*>& Elements() const { return elements; }

private:
    std::vector<Shape*> elements;
};

// How grouping the selection went.
enum class GroupOutcome {
    Arranged,
    NothingSelected,
    // Shapes of different kinds cannot share one arrangement.
    MixedKinds,
    // A kind that has no arrangement (free lines).
    NotArranged,
};
struct GroupResult {
    GroupOutcome outcome;
    // Around the arranged shapes; empty when nothing was arranged.
    wxRect bounds;
};

class VorlentCanvas : public wxScrolled<wxPanel>, public CanvasModel {
public:
    explicit VorlentCanvas(wxWindow* parent);
    ~VorlentCanvas() override;

    void LoadDefaults();
    void SetMode(int id);
    void UpdateCursor();

    // --- Creating elements (CanvasElements.cpp). ---
    Shape* MakeElement(const wxString& kind, const wxPoint& pt, int style = 0) override;
    void AppendElement(Shape* element) override;
    // Hands out the next number to the element.
    void NumberElement(Shape* element);
    // What the tools and the operations that build models call: MakeElement, then a number for
    // every kind but free titles, lines and clusters, appended, the model modified and redrawn.
    Shape* AddElement(const wxString& kind, const wxPoint& pt, int style = 0);
    Shape* AddCircle(const wxPoint& pt);
    Shape* AddRectangle(const wxPoint& pt, int style);
    Shape* AddHexagon(const wxPoint& pt);
    Shape* AddFlatHexagon(const wxPoint& pt);
    Arrow* AddArrow(Shape* tail, Shape* head, int arrowStyle) override;
    // Gives a copy that belongs to no canvas (a clone, from the clipboard or a snapshot) to this
    // canvas and appends it; a cluster's members come with it. Its arrows are not carried over.
    // False, leaving the copy with the caller, for the copy of an arrow, which has no ends.
    bool AdoptElement(Shape* copy);

    // --- Cluster membership: one owner per shape. ---
    // Makes a top-level shape, or a member of another cluster, a member of cluster.
    void MoveIntoCluster(Shape* shape, Cluster* cluster);
    // Makes a member a top-level shape again, visible, at the end of the shapes.
    void TakeOutOfCluster(Shape* member);

    // --- Destroying elements. ---
    // These record an undo state first: what a user action calls.
    void DeleteShape(Shape* element);
    void DeleteSelection();
    void DeleteCluster(Cluster* cluster);
    // Takes one element out of the model and destroys it with everything it owns (a cluster's
    // members) and every arrow attached to it. Records nothing: the caller has, or it is not a
    // user's edit.
    void DestroyElementWithoutUndo(Shape* element);
    // Destroys every element of the model and empties the lists and the selection. Records
    // nothing: closing a canvas, loading a file and undo use it.
    void DestroyAllElementsWithoutUndo();
    void DeleteArrow(Arrow* arrow) override;
    void ForgetElement(Shape* element) override;
    int DipToPixels(int n) const override { return FromDIP(n); }
    int LineWidth() const override;
    wxColour LineColour() const override;

    Shape* FindShapeAt(const wxPoint& pt);
    // The element under pt as FindShapeAt finds it, but never `skip` itself, so that an element
    // being dragged or an arrow being drawn looks through itself at what lies beneath.
    Shape* FindShapeUnder(const wxPoint& pt, const Shape* skip);
    void BringToFront(Shape* element);
    void Select(Shape* element);
    void Unselect(Shape* element);
    void SetShapeColour(const wxColour& colour);
    void SetTextColour(const wxColour& colour);

    wxPoint ToLogical(const wxPoint& devicePt);
    wxPoint ToDevice(const wxPoint& logicalPt);

    // --- Grouping and clusters. ---
    // The operations (Grouping.cpp) ask the user nothing and say how they went.
    GroupResult ArrangeSelection();
    void ArrangeInGrid();
    void ArrangeHexagons();
    void ArrangeFlatHexagons();
    // Arranges the selection and makes a cluster of it around the arrangement, placed at the
    // first free place; null when the selection cannot become one.
    Cluster* ClusterSelection(int style, GroupOutcome* outcome = nullptr);
    // Gives a cluster its title and raises it over the title band; an empty title changes nothing.
    void TitleCluster(Cluster* cluster, const wxString& title);
    // Re-arranges one cluster around its members, or every selected cluster for null.
    std::vector<GroupOutcome> ReorganiseClusters(Cluster* cluster);
    void UnclusterSelection();
    // The first free top-left position for a rectangle of that size among the top-level shapes
    // and clusters other than excluded, or (-1, -1).
    wxPoint FindFreePlace(const wxSize& size, Shape* excluded);
    // The same as commands (GroupingCommands.cpp): the operation, then the message a selection
    // that cannot be grouped gets, and for a new cluster the question of its title.
    // GroupSelection returns the rectangle around the arranged shapes, or an empty rectangle.
    wxRect GroupSelection();
    void CreateCluster(int style);
    void ReorganiseCluster(Cluster* cluster);

    void SaveUndoState();
    void Undo();
    void Redo();

    // --- Writing ideas in place (CanvasText.cpp). ---
    // Replaces any control by a new hidden one, its font at fontSize times the zoom.
    void CreateTextCtrl(int fontSize, bool multiLine, bool bold);
    // Opens the editor on an element, committing any editor already open.
    void EditShapeText(Shape* element);
    // Commits the open editor into its element, or into a new free title; nothing without one.
    void EndTextEdit();
    // A text's size in the Swiss family at that point size.
    static wxSize MeasureString(const wxString& text, int pointSize);

    // --- Keys, right-click menus and the clipboard (CanvasKeys.cpp). ---
    void OnKeyDown(wxKeyEvent& event);
    void OnRightDown(wxMouseEvent& event);
    // Replaces the clipboard by copies of list (arrows left out).
    void CopySelection(const std::vector<Shape*>& list);
    // Copies the selection and deletes it, in one undo step.
    void CutSelection();
    // Adds copies of the clipboard, each at the first free place, numbered anew.
    void Paste();
    // Tests choose a context-menu item here instead of through the toolkit's pop-up; the id
    // returned runs as if clicked (wxID_NONE: the menu was dismissed).
    static std::function<int(wxMenu&)> chooseFromMenu;

    // Model files (reading and writing live with the file format).
    bool SaveModel(const wxString& path = wxEmptyString);
    bool LoadModel(const wxString& path, bool showErrors);
    void ClearModel();
    // Offers to save a modified model; false when the user cancelled or the save failed.
    bool AskSaveIfModified();
    // The main window's status bar: a hint in field 0, "Zoom level : %.0f%%" in field 2.
    void ShowHint(const wxString& text);
    void ShowZoomLevel();
    // Tells the main window that the model is safe in its file (its recovery copy can go).
    void NotifySaved();
    // The main window's cluster shape, which a model file carries (2 without a main window).
    int DefaultClusterShape() const;
    // Shows what a model just read says of itself in the main window: its fill style, its cluster
    // shape (which becomes the window's) and its zoom.
    void ShowModelSettings(int defaultClusterShape);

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

    // Links and notes of the last element of `selection`, and the properties dialog of the
    // first one.
    void AddLink();
    void BreakLink();
    void AddNote();
    void DeleteNote();
    void ShowProperties();
    // Opens an element's link: the web site, else the linked model in a new tab, else the file.
    void OpenLink(Shape* element);

    // Paints the view as the paint handler does, into any device context.
    void PaintTo(wxDC& dc);
    // "Save as picture": asks for a file and writes what the canvas shows as a picture of the
    // toolkit's bitmap type `type`, reporting a failure.
    void ExportPicture(int type);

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
    // The scrollable area that covers the whole model at atZoom, as UpdateVirtualSize sets it.
    wxSize VirtualSizeAt(double atZoom) const;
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
    bool magnet = false;
    bool rubberBand = false;
    bool editing = false;
    // The open editor makes a new free title, not the text of an element.
    bool editingNewTitle = false;
    // Arrow-key moves since the last other input: one undo step together.
    bool keyMoveRun = false;
    int mode = 0;
    inline static ElementClipboard clipboard;
    wxString modelPath;
    double targetZoom = 1.0;
    double startZoom = 1.0;
    int animSteps = 10;
    int animStep = 0;
    int fitViewStart[2] = {0, 0};
    int fitTargetView[2] = {0, 0};
    wxPoint zoomAnchor;
    wxTimer zoomTimer;
    // The zoom of step (1 to animSteps) of the running animation, and the top-left of its view
    // in zoomed pixels (for Zoom in and Zoom out, as seen from before the first step).
    double AnimationZoom(int step) const;
    wxPoint AnimationOrigin(int step, double stepZoom) const;
    // The coming steps of an animation, whose texts are laid out in what is left of each tick
    // after its paint, so that a step at a zoom never shown before paints in time; or the views
    // guessed after a step of the wheel or the keys. The layouts are made on a surface that
    // follows the screen's, exactly as the paint would make them.
    struct ViewAhead {
        int step;
        double zoom;
        wxPoint origin;
    };
    // Plans the views of every step, as the animation will show them, from its start.
    void PlanViewsAhead();
    // Lays out the texts of the next few coming steps, until the clock passes until.
    void LayOutAhead(std::chrono::steady_clock::time_point until);
    // After a step of the wheel or the keys by factor about devicePt, or at any zoom not yet
    // guessed from: the views of one more step either way, laid out while the canvas is idle.
    void GuessNextViews(const wxPoint& devicePt, double factor);
    // The zoom the last guesses were made at.
    double zoomGuessedFor = 0;
    // origin, moved into the range the view can scroll over at atZoom.
    wxPoint ScrollableOrigin(const wxPoint& origin, double atZoom) const;
    std::vector<ViewAhead> viewsAhead;
    // Where in the drawing order the first view ahead has got to.
    size_t viewAheadNext = 0;
    TextLayoutSurface layoutSurface;
    // The device area the window's last paint covered, which may reach under the scroll bars.
    wxSize paintSize;
    wxCursor cursors[CursorCount];
    VorlentFrame* frame = nullptr;
    wxTextCtrl* textCtrl = nullptr;
    Shape* editedShape = nullptr;
    Shape* activeShape = nullptr;
    wxPoint dragDelta;
    wxPoint downPoint;
    wxPoint lastPoint;
    wxPoint panStartMouse;
    int panStartView[2] = {0, 0};
    // Undo and redo: snapshots of the whole model, arrows included.
    UndoHistory undoHistory;

private:
    void BuildCursors();
    void DrawPreviews(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDownFocus(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnTextKeyDown(wxKeyEvent& event);
    void FitTextCtrl(wxCommandEvent& event);

    // Mouse capture that always ends cleanly, even when the toolkit takes it away.
    void GrabMouse();
    void FreeMouse();
    bool captureLostBound = false;
    void TellGroupOutcome(GroupOutcome outcome);
    // Where features that arrive later plug into mouse editing (CanvasMouse.cpp).
    void EditTextOnPress(Shape* element);
    void OpenTitleEditor(const wxPoint& pt);
    void RunLinkNoteTool(Shape* element);
    void ShowNotePopup(Shape* element, const wxPoint& screenPt);
    void SnapWhileDragging(const wxPoint& step);
    // At the pointer, or at the element when the pointer is away from the canvas.
    void PlaceLinkNoteDialog(wxDialog& dlg, Shape* element);
    // Zoom helpers (CanvasZoom.cpp).
    void BindZoomEvents();
    void SetZoomAbout(double newZoom, const wxPoint& devicePt);
    // The model point a zoom about devicePt keeps in place.
    wxRealPoint FocusAt(const wxPoint& devicePt) const;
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

// Moves every selected element once, however often it stands in the selection; a member whose
// cluster moves too goes with its cluster only.
void MoveSelectionBy(VorlentCanvas* canvas, const wxPoint& delta);

// Takes the first occurrence of item out of a canvas list; false when it was not there.
template <typename List, typename T> bool RemoveFrom(List& list, T* item)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}
