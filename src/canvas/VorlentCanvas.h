// VorlentCanvas: the window that shows one open model. It owns the model, and adds to it what
// only a window has: the current tool, scrolling and zoom, painting, the text editor, and the
// mouse and keys that it turns into edits of the model.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include <wx/cursor.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include "canvas/KeptView.h"
#include "document/DrawingIndex.h"
#include "document/FileIdentity.h"
#include "document/Grouping.h"
#include "document/ModelFileLock.h"
#include "document/PictureType.h"
#include "model/Model.h"
#include "model/ModelEdit.h"
#include "shapes/Shape.h"
#include "shapes/TextMeasure.h"

class Shape;
class Cluster;
class Arrow;
class CanvasHost;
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

// The pixels of a scroll unit in a canvas that has read a model, which a model file counts its
// scroll position in.
constexpr int kReadScrollUnit = 20;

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

class VorlentCanvas : public wxScrolled<wxPanel>, public ModelListener {
public:
    // The canvas shows a new, empty model that starts with defaults.
    VorlentCanvas(wxWindow* parent, const ModelDefaults& defaults = ModelDefaults());
    ~VorlentCanvas() override;

    // The model shown; never null.
    std::unique_ptr<Model> model;
    // What drawing the model needs of this window; the model is lent it.
    ViewRecord view;

    void SetMode(int id);
    void UpdateCursor();

    // --- What the model tells its window (ModelListener). ---
    void ElementForgotten(Shape* element) override;
    void ModelChanged() override;
    bool BeforeUndoRecord() override;

    // Deletes one element as a user's edit: one undo step, and a cluster it leaves closes up.
    void DeleteShape(Shape* element);

    Shape* FindShapeAt(const wxPoint& pt);
    // The element under pt as FindShapeAt finds it, but never `skip` itself, so that an element
    // being dragged or an arrow being drawn looks through itself at what lies beneath.
    Shape* FindShapeUnder(const wxPoint& pt, const Shape* skip);

    wxPoint ToLogical(const wxPoint& devicePt);
    wxPoint ToDevice(const wxPoint& logicalPt);

    // --- Grouping as commands (CanvasGrouping.cpp): the model's operation, then the message a
    // selection that cannot be grouped gets, and for a new cluster the question of its title.
    // GroupSelection returns the rectangle around the arranged shapes, or an empty rectangle.
    wxRect GroupSelection();
    void CreateCluster(int style);
    void ReorganiseCluster(Cluster* cluster);
    void UnclusterSelection();

    // The model's undo, ending first whatever the window had under way.
    void SaveUndoState() { model->SaveUndoState(); }
    void Undo();
    void Redo();

    // --- Writing ideas in place (CanvasText.cpp). ---
    // Replaces any control by a new hidden one, its font at fontSize times the zoom.
    void CreateTextCtrl(int fontSize, bool multiLine, bool bold);
    // Opens the editor on an element, committing any editor already open.
    void EditShapeText(Shape* element);
    // Commits the open editor into its element, or into a new free title; nothing without one.
    void EndTextEdit();
    // Closes the open editor and leaves the model as it was before the editor opened.
    void CancelTextEdit();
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
    // The host's status: a hint, and the zoom.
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
    // Selects what lies inside area and brings it to the front; the caller repaints.
    void SelectInRect(const wxRect& area);
    // Takes a dragged cluster member out of its cluster once the cluster no longer holds it
    // whole, putting it back among the top-level shapes.
    void RemoveShapeFromCluster(Shape* pShape);

    // Places a link or note dialog at the pointer, or at the element when the pointer is away
    // from the canvas.
    void PlaceLinkNoteDialog(wxDialog& dlg, Shape* element);
    // Opens an element's link: the web site, else the linked model in a new tab, else the file.
    void OpenLink(Shape* element);

    // Paints the view as the paint handler does, into any device context.
    void PaintTo(wxDC& dc);
    // "Save as picture": asks for a file and writes what the canvas shows as a picture of the
    // toolkit's bitmap type `type`, reporting a failure.
    void ExportPicture(PictureType type);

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
    // Makes the scrollable area cover the whole model at the current zoom, on every side (a
    // model may reach left of and above its zero); without mayShrink it only ever grows, so that
    // the scroll bars keep still while the user edits. The view keeps showing the same part of
    // the model when the area grows to the left or upwards.
    void UpdateVirtualSize(bool mayShrink = true);
    // The scrollable area that covers the whole model at atZoom, as UpdateVirtualSize sets it.
    wxSize VirtualSizeAt(double atZoom) const;
    // The model rectangle the scrollable area covers now: its top-left is at the model's zero
    // or left of and above it.
    const wxRect& ScrollArea() const { return scrollArea; }
    // The top-left of the view in pixels of the zoomed model (model point times zoom), exact to
    // the pixel, and a scroll to such a position. Scroll positions are kept in whole scroll
    // units; zooming about a point needs the pixels in between as well. The origin is negative
    // when the view shows a part of the model left of or above its zero, or when the whole area
    // is smaller than the window and stands away from the window's edge.
    wxPoint GetViewOrigin() const;
    void ScrollToOrigin(const wxPoint& origin);
    // The scroll position a model file keeps: scroll units from the top-left of the area the
    // model will have when it is read again.
    wxPoint ScrollPositionToSave() const;
    void DoPrepareDC(wxDC& dc) override;
    // Glides, with the animation of Zoom to fit, from what the view shows to the model point
    // centre at atZoom; a glide already under way gives way to it.
    void GlideTo(const wxRealPoint& centre, double atZoom);

    // --- The view following the keyboard (CanvasNavigation.cpp). ---
    // The part of the model the window shows, in model coordinates.
    wxRect VisibleModelRect();
    // Scrolls at once so that the model point is in the middle of the window, as near as the
    // scrollable area lets it.
    void CentreOn(const wxPoint& modelPt);
    // Brings a model rectangle into view when it is not shown whole: the view glides to centre
    // it, zooming out only as far as it takes to fit. Nothing moves while it is shown.
    void GlideToShow(const wxRect& modelRect);
    // Selects the element alone and brings it into view.
    void SelectAndShow(Shape* element);
    // Tab and Shift+Tab, Alt and an arrow key: selects another shape; false for any other key.
    bool NavigateByKey(const wxKeyEvent& event);
    // One magnet step (CanvasSnap.cpp): moves the hexagon so that its side `side` lies on the
    // facing side of the nearest hexagon of its kind within `range`; false when none is.
    bool SnapHexagon(Shape* hexagon, int side, int range);

    // Painting skips elements that cannot reach the visible area; tests and benchmarks turn
    // that off to compare with drawing everything.
    bool cullPainting = true;
    // Whatever asks the window to repaint may have changed the model: each such request counts
    // a revision, and the bounds the paint culls by are kept only while it stays the same.
    // RefreshView repaints for a new view of the same model (a zoom, a scroll) and keeps them.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    void RefreshView();
    // Repaints after moving these elements and nothing else, keeping the bounds of all the
    // others: each step of a drag.
    void RefreshMoved(const std::vector<Shape*>& moved);
    // Repaints where a step of a drag's preview (the rubber band, or the line an arrow or line
    // tool draws) changed it from covering before to covering after (model rectangles), the
    // model unchanged.
    void RefreshPreview(const wxRect& before, const wxRect& after);
    // Repaints a model rectangle of the window, the model unchanged.
    void RefreshModelArea(const wxRect& area);
    // Gathers the model's notices while a press or a release changes what is selected and
    // brings an element to the front, then repaints only where those elements are drawn: a
    // click in a large model far out would otherwise draw the whole view again.
    class SelectionRepaint {
    public:
        explicit SelectionRepaint(VorlentCanvas& canvas);
        ~SelectionRepaint();
        SelectionRepaint(const SelectionRepaint&) = delete;
        SelectionRepaint& operator=(const SelectionRepaint&) = delete;
        // An element the change brought to the front of its list, if it is one that moves.
        void Raised(Shape* element);
        // Elements the change brought to the front of their lists, each list's in its order.
        void Raised(const std::vector<Shape*>& elements);

    private:
        VorlentCanvas& canvas;
        std::vector<Shape*> looksBefore;
        bool shapesOnTopBefore;
        std::vector<Shape*> raised;
    };
    bool gatheringChanges = false;
    DrawingIndex drawingIndex;
    unsigned long elementsRevision = 0;
    // The revision, with the boxes that drawing itself changed (the drawing index follows
    // those on its own).
    unsigned long ElementsRevision() const { return elementsRevision + Shape::BoxesLaidOut(); }
    // Likewise for leaving out text too small to read.
    bool paintLevelOfDetail = true;
    // A repaint of the same view of the same model copies the last picture instead of drawing
    // it again; benchmarks of drawing turn that off.
    bool keepViews = true;
    // The box of the region the last paint covered, in device pixels.
    wxRect lastPaintArea;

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
    // The version of the file that this window read or last wrote; a save over another version
    // asks first. The version the user was last told of, so that it is told once.
    FileIdentity fileIdentity;
    FileIdentity reportedChange;
    // Held while the window shows a model file, so that another program opening it is told.
    ModelFileLock fileLock;
    // What the window calls the model while it has no file: its number, the template it came
    // from, what it was distilled or recovered from.
    wxString untitledName;
    double targetZoom = 1.0;
    double startZoom = 1.0;
    int animSteps = 10;
    int animStep = 0;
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
    KeptView keptView;
    // What the picture of the canvas is drawn from, as the kept picture is told it.
    KeptView::Key ViewKey() const;
    // The device area the window's last paint covered, which may reach under the scroll bars.
    wxSize paintSize;
    wxCursor cursors[CursorCount];
    // The window the canvas sits in; null for a canvas on its own (tests, benchmarks).
    CanvasHost* host = nullptr;
    wxTextCtrl* textCtrl = nullptr;
    Shape* editedShape = nullptr;
    // What the edited element held as its editor opened, for a cancelled edit to give back.
    wxString editedOldText;
    wxRect editedOldRect;
    // The edit a press of the left button opened, until its release. Declared after the model,
    // so that it ends before the model goes.
    std::unique_ptr<ModelEdit> pressEdit;
    Shape* activeShape = nullptr;
    wxPoint dragDelta;
    wxPoint downPoint;
    wxPoint lastPoint;
    wxPoint panStartMouse;
    int panStartView[2] = {0, 0};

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
    // Takes the editor away and hands the keys back to the canvas.
    void CloseTextCtrl();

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
    // Zoom helpers (CanvasZoom.cpp).
    void BindZoomEvents();
    void SetZoomAbout(double newZoom, const wxPoint& devicePt);
    // The model point a zoom about devicePt keeps in place.
    wxRealPoint FocusAt(const wxPoint& devicePt) const;
    wxPoint FineScroll() const;
    wxPoint fineScroll;
    wxPoint fineScrollFor;
    // The scrollable area in model coordinates; the area the model asks for now, and with it
    // the view Zoom to fit chose.
    wxRect scrollArea{0, 0, 2000, 2000};
    wxSize virtualPixels;
    // Something may have moved since the area was last looked at: a paint or a model change.
    bool areaStale = true;
    // The area the model asks for; mayKeep lets it take the box kept for the revision.
    wxRect ModelArea(bool mayKeep = true) const;
    wxRect AreaWanted() const;
    // The box around every element (ModelBox), false for an empty model. Every step of a zoom
    // asks for it several times; it is worked out again only at a new revision of the model.
    bool ElementsBox(wxRect& box) const;
    struct KeptBox {
        bool kept = false;
        unsigned long revision = 0;
        size_t count = 0;
        bool any = false;
        wxRect box;
    };
    mutable KeptBox keptBox;
    // Zoomed-model pixels of the area's top-left at atZoom: where the scrollable area begins.
    wxPoint AreaStart(double atZoom) const;
    // Where the whole area fits in the window with room to spare, it may stand away from the
    // window's top-left by these pixels (Zoom to fit centres it there); zero once it no longer
    // fits.
    wxPoint Centring() const;
    wxPoint centring;
    // The model point the last zoom step kept in place, and the view it left.
    wxRealPoint zoomFocus;
    wxPoint zoomFocusDevice{-1, -1};
    wxPoint zoomFocusOrigin;
    double zoomFocusZoom = 0;
    // Zoom to fit moves the view's centre as well as the zoom, from and to these model points.
    bool fitting = false;
    wxRealPoint fitFromCentre;
    wxRealPoint fitToCentre;
    // The view the last Zoom to fit ended on, in model coordinates, which the scrollable area
    // keeps covering so that later steps do not pull the centred model to one side.
    wxRect fittedView;

public:
    // The double-click on an element's link icon, or on its note icon while it shows a note:
    // opens the link or the note and returns true; false when pt is on neither.
    bool OpenLinkOrNoteAt(Shape* element, const wxPoint& pt);
};

// The canvas's client area as the canvas paints it at its zoom and scroll, marks included. It
// is drawn, not copied from the screen, so a window covering the canvas (or the canvas being
// off screen) does not end up in the picture. An empty image for a canvas of no size.
wxImage PictureOfView(VorlentCanvas& canvas);

// The header the canvas's model saves now: the model's own values, the view's zoom and scroll
// position, and the main window's cluster shape.
struct ModelHeader;
ModelHeader CurrentModelHeader(VorlentCanvas* canvas);
// Asks for the file to save a model to, starting in folder; empty when cancelled. A name typed
// without extension gets ".vmf", asking first when that file exists already.
wxString AskModelSavePath(wxWindow* parent, const wxString& folder);
