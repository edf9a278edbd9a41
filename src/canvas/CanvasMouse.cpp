// Selection and editing with the mouse: what each tool does on a press, dragging elements and
// line ends, drawing lines and arrows, the rubber band, dropping elements into and out of
// clusters, and the hover feedback of the Selection tool.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include <wx/debug.h>
#include <wx/utils.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

namespace {

bool IsArrowTool(int mode)
{
    return mode == ID_TOOL_STRAIGHT_ARROW || mode == ID_TOOL_STAIRS_ARROW ||
           mode == ID_TOOL_CURVED_ARROW;
}

// The tools that draw from the press point rather than move what is selected.
bool IsDrawingTool(int mode)
{
    return IsArrowTool(mode) || mode == ID_TOOL_LINE;
}

ArrowStyle ArrowStyleFor(int mode)
{
    switch (mode) {
    case ID_TOOL_STAIRS_ARROW:
        return ArrowStyle::Stairs;
    case ID_TOOL_CURVED_ARROW:
        return ArrowStyle::Curved;
    default:
        return ArrowStyle::Straight;
    }
}

bool IsHexagon(const Shape* s)
{
    return s && (s->Kind() == ElementKind::Hexagon || s->Kind() == ElementKind::FlatHexagon);
}

// Mostly sideways makes a horizontal line; otherwise, a tie included, a vertical one. The paint
// preview applies the same rule while SHIFT is held.
wxPoint ConstrainedEnd(const wxPoint& from, const wxPoint& to)
{
    if (std::abs(to.y - from.y) < std::abs(to.x - from.x))
        return wxPoint(to.x, from.y);
    return wxPoint(from.x, to.y);
}

bool WithinSquare(const wxPoint& pt, const wxPoint& centre, int half)
{
    return std::abs(pt.x - centre.x) <= half && std::abs(pt.y - centre.y) <= half;
}

// How far from a line end a press still takes hold of that end: twice the width, and never
// less than the 6 pixels a thin line's handle needs.
int EndGrip(const Line* line)
{
    const int h = 2 * line->lineWidth;
    return h < 5 ? 6 : h;
}

// The hover feedback uses fixed squares of 12 x 12 around the ends.
constexpr int kHoverGrip = 6;

// What an element covers; a free line's rect means nothing, its two ends do.
wxRect Extent(const Shape* s)
{
    if (s->Kind() == ElementKind::Line) {
        auto* line = static_cast<const Line*>(s);
        return wxRect(line->start, line->end);
    }
    return s->rect;
}

// The note icon as the pointer finds it, which is where the note icon is drawn.
wxRect NoteIconBox(const Shape* s)
{
    return wxRect(s->rect.x + s->rect.width / 2 - 20, s->rect.y + s->rect.height - 31, 32, 30);
}

} // namespace

namespace {

void BeginPan(VorlentCanvas* canvas, const wxPoint& windowPt)
{
    canvas->panning = true;
    canvas->panStartMouse = windowPt;
    canvas->GetViewStart(&canvas->panStartView[0], &canvas->panStartView[1]);
}

// The view follows the pointer: dragging to the right shows more of the left of the model. It
// never scrolls past the virtual size.
void PanView(VorlentCanvas* canvas, const wxPoint& windowPt)
{
    int ppuX = 0, ppuY = 0;
    canvas->GetScrollPixelsPerUnit(&ppuX, &ppuY);
    ppuX = std::max(1, ppuX);
    ppuY = std::max(1, ppuY);
    const wxSize virt = canvas->GetVirtualSize();
    const wxSize client = canvas->GetClientSize();
    const int maxX = (std::max(0, virt.x - client.x) + ppuX - 1) / ppuX;
    const int maxY = (std::max(0, virt.y - client.y) + ppuY - 1) / ppuY;
    const int dx = windowPt.x - canvas->panStartMouse.x;
    const int dy = windowPt.y - canvas->panStartMouse.y;
    canvas->Scroll(std::min(maxX, std::max(0, canvas->panStartView[0] - dx / ppuX)),
                   std::min(maxY, std::max(0, canvas->panStartView[1] - dy / ppuY)));
}

} // namespace

void VorlentCanvas::GrabMouse()
{
    if (!captureLostBound) {
        // Another window may take the mouse in the middle of a drag (a dialog, the desktop);
        // what was under way ends there, as if the pointer had left the window.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
            dragging = false;
            rubberBand = false;
            panning = false;
            lineHandle = 0;
            activeShape = nullptr;
            Refresh();
        });
        captureLostBound = true;
    }
    if (!HasCapture())
        CaptureMouse();
}

void VorlentCanvas::FreeMouse()
{
    if (HasCapture())
        ReleaseMouse();
}

void VorlentCanvas::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    if (editing || editedShape)
        EndTextEdit();
    // Whatever the press starts (a drag, a new shape, a painted colour) is one edit, which the
    // release ends.
    pressEdit = std::make_unique<ModelEdit>(*model);
    const wxPoint pt = ToLogical(event.GetPosition());
    downPoint = pt;
    Shape* e = FindShapeAt(pt);
    // Whether what the press changed has been repainted already, where it shows.
    bool repainted = false;

    if (e) {
        // SHIFT and CTRL gather a selection as other programs do; ALT, which most window
        // managers take for moving windows, still adds as it always has.
        const bool toggle = mode == ID_TOOL_SELECTION &&
                            (event.ShiftDown() || event.ControlDown() ||
                             wxGetMouseState().ShiftDown() || wxGetMouseState().ControlDown());
        const bool wasSelected = std::find(model->selection.begin(), model->selection.end(), e) !=
                                 model->selection.end();
        if (toggle && wasSelected) {
            // Taken out, it is no longer there to drag.
            SelectionRepaint repaint(*this);
            model->Unselect(e);
            event.Skip();
            return;
        }
        std::optional<SelectionRepaint> repaint;
        if (mode == ID_TOOL_SELECTION)
            repaint.emplace(*this);
        if (toggle || wxGetMouseState().AltDown() || event.AltDown()) {
            if (std::find(model->selection.begin(), model->selection.end(), e) ==
                model->selection.end()) {
                e->SetSelectedLook(true);
                model->selection.push_back(e);
                model->shapesOnTop = true;
            }
        } else {
            model->Unselect(nullptr);
        }
        switch (mode) {
        case ID_TOOL_TITLE:
            EditTextOnPress(e);
            break;
        case ID_TOOL_SELECTION:
            model->Select(e);
            model->BringToFront(e);
            repaint->Raised(e);
            repaint.reset();
            repainted = true;
            activeShape = e;
            GrabMouse();
            if (e->Kind() == ElementKind::Line) {
                auto* line = static_cast<Line*>(e);
                if (WithinSquare(pt, line->start, EndGrip(line)))
                    lineHandle = 1;
                else if (WithinSquare(pt, line->end, EndGrip(line)))
                    lineHandle = 2;
            }
            dragging = true;
            lastPoint = pt;
            break;
        case ID_TOOL_DELETE:
            DeleteShape(e);
            break;
        case ID_TOOL_LINK:
        case ID_TOOL_BREAK_LINK:
        case ID_TOOL_ERASE_NOTE:
            model->selection.push_back(e);
            RunLinkNoteTool(e);
            break;
        case ID_TOOL_ADD_NOTE:
            if (e->Kind() != ElementKind::Title) {
                model->selection.push_back(e);
                RunLinkNoteTool(e);
            }
            break;
        case ID_TOOL_SHAPE_COLOUR:
        case ID_TOOL_TEXT_COLOUR:
            // Painting adds to what is painted, so ALT-clicks can gather several shapes first.
            model->selection.push_back(e);
            for (Shape* s : model->selection) {
                if (mode == ID_TOOL_SHAPE_COLOUR)
                    s->fillColor = model->defaults.shapeColour;
                else
                    s->textColor = model->defaults.textColour;
            }
            break;
        case ID_TOOL_STRAIGHT_ARROW:
        case ID_TOOL_STAIRS_ARROW:
        case ID_TOOL_CURVED_ARROW:
        case ID_TOOL_LINE:
            activeShape = e;
            GrabMouse();
            dragging = true;
            // The preview runs from here; an old end point would flash a stray line.
            lastPoint = pt;
            break;
        default:
            // A shape tool never puts a shape on top of another one: it selects it.
            model->Select(e);
            Refresh();
            break;
        }
    } else {
        // The selection and panning tools change nothing else on an empty place.
        std::optional<SelectionRepaint> repaint;
        if (mode == ID_TOOL_SELECTION || mode == ID_TOOL_PANNING)
            repaint.emplace(*this);
        model->Unselect(nullptr);
        repainted = repaint.has_value();
        repaint.reset();
        switch (mode) {
        case ID_TOOL_CIRCLE:
            model->AddCircle(pt);
            break;
        case ID_TOOL_RECTANGLE:
            model->AddRectangle(pt, RectangleStyle::Square);
            break;
        case ID_TOOL_HEXAGON:
            model->AddHexagon(pt);
            break;
        case ID_TOOL_FLAT_HEXAGON:
            model->AddFlatHexagon(pt);
            break;
        case ID_TOOL_ROUNDED_RECTANGLE:
            model->AddRectangle(pt, RectangleStyle::Rounded);
            break;
        case ID_TOOL_TITLE:
            OpenTitleEditor(pt);
            break;
        case ID_TOOL_SELECTION:
            SetCursor(wxCursor(wxCURSOR_CROSS));
            GrabMouse();
            rubberBand = true;
            lastPoint = pt;
            break;
        case ID_TOOL_PANNING:
            BeginPan(this, event.GetPosition());
            GrabMouse();
            break;
        case ID_TOOL_LINE:
            GrabMouse();
            ShowHint("Press SHIFT and drag mouse to get Horizontal or vertical line");
            dragging = true;
            lastPoint = pt;
            break;
        default:
            // Arrows start on an element only.
            break;
        }
    }
    if (!repainted)
        Refresh();
    event.Skip();
}

void VorlentCanvas::OnMotion(wxMouseEvent& event)
{
    const wxPoint pt = ToLogical(event.GetPosition());

    if (HasCapture() || mode != ID_TOOL_SELECTION) {
        const bool leftDrag = event.Dragging() && event.LeftIsDown();
        // What this step of a drag moved, when that is all it changed.
        std::vector<Shape*> moved;
        bool onlyMoved = false;
        if (dragging && leftDrag && !IsDrawingTool(mode)) {
            dragDelta = pt - lastPoint;
            onlyMoved = true;
            if (model->selection.size() != 1) {
                if (!model->selection.empty()) {
                    MoveSelectionBy(*model, dragDelta);
                    moved = model->selection;
                }
            } else if (activeShape) {
                moved.push_back(activeShape);
                if (activeShape->Kind() == ElementKind::Line &&
                    (lineHandle == 1 || lineHandle == 2)) {
                    auto* line = static_cast<Line*>(activeShape);
                    (lineHandle == 1 ? line->start : line->end) = pt;
                } else {
                    activeShape->MoveBy(dragDelta);
                }
                if (magnet && IsHexagon(activeShape))
                    SnapWhileDragging(dragDelta);
            }
        }
        const bool panned = panning && leftDrag;
        if (panned) {
            PanView(this, event.GetPosition());
            // The same model seen from elsewhere.
            RefreshView();
        }
        UpdateCursor();
        const wxPoint previewEnd = lastPoint;
        // The band, or the line from the press an arrow or line tool draws, is all that moves.
        const bool previewOnly = !panning && ((rubberBand && !dragging) ||
                                              (dragging && !rubberBand && IsDrawingTool(mode)));
        lastPoint = pt;
        // Only an interaction under way changes the picture; a plain move repaints nothing.
        if (onlyMoved && !rubberBand && !panning)
            RefreshMoved(moved);
        else if (previewOnly)
            RefreshPreview(wxRect(downPoint, previewEnd), wxRect(downPoint, pt));
        else if ((dragging || rubberBand || panning) && !panned)
            Refresh();
        event.Skip();
        return;
    }

    // The Selection tool with nothing pressed: tell what lies under the pointer.
    Shape* e = FindShapeAt(pt);
    if (!e) {
        if (!editing) {
            UpdateCursor();
            ShowHint(wxEmptyString);
        }
    } else if (e->HitLinkIcon(pt)) {
        SetCursor(cursors[CursorPointer]);
        ShowHint(e->fileName.empty() ? e->URL : e->fileName);
    } else if (e->IsVisible && e->iconsShown && !e->note.empty() && NoteIconBox(e).Contains(pt)) {
        SetCursor(cursors[CursorPointer]);
        if (!e->noteShown) {
            // The pop-up is placed at the pointer's screen position, scaled like a length in
            // device-independent pixels: the pop-up itself works in those.
            const wxPoint screen = wxGetMousePosition();
            const wxSize scaled = FromDIP(wxSize(screen.x, screen.y));
            ShowNotePopup(e, wxPoint(scaled.x, scaled.y));
        }
    } else if (e->Kind() != ElementKind::Line) {
        SetCursor(cursors[CursorMove]);
        ShowHint(e->text);
    } else {
        auto* line = static_cast<Line*>(e);
        if (WithinSquare(pt, line->start, kHoverGrip) || WithinSquare(pt, line->end, kHoverGrip)) {
            SetCursor(cursors[CursorPointer]);
            ShowHint("Click and drag to move the end or start of the line");
        } else {
            SetCursor(cursors[CursorMove]);
            ShowHint("You can Click and drag the start or the end of the line");
        }
    }
    event.Skip();
}

void VorlentCanvas::OnLeftUp(wxMouseEvent& event)
{
    // The edit the press opened ends with this release; one that changed nothing leaves no
    // undo step and no question on close.
    const std::unique_ptr<ModelEdit> edit = std::move(pressEdit);
    const wxPoint pt = ToLogical(event.GetPosition());

    if (panning) {
        dragging = false;
        panning = false;
        FreeMouse();
    }

    if (dragging) {
        if (mode == ID_TOOL_LINE) {
            // The end is worked out here from the release rather than taken from the preview,
            // which may not have been painted since the last move.
            const wxPoint end = event.ShiftDown() ? ConstrainedEnd(downPoint, pt) : pt;
            FreeMouse();
            dragging = false;
            rubberBand = false;
            // A click without a drag would leave a line of no length, which nobody could see,
            // pick or delete.
            if (end != downPoint) {
                auto* line = static_cast<Line*>(model->MakeElement(ElementKind::Line, downPoint));
                line->end = end;
                model->AppendElement(line);
            }
            Refresh();
            activeShape = nullptr;
        } else if (IsArrowTool(mode)) {
            FreeMouse();
            dragging = false;
            rubberBand = false;
            Shape* head = FindShapeUnder(pt, activeShape);
            // A free line has no outline to end on (its rect means nothing), and an arrow from
            // an element to itself has no length.
            if (head && activeShape && head != activeShape && head->Kind() != ElementKind::Line &&
                activeShape->Kind() != ElementKind::Line) {
                model->AddArrow(activeShape, head, ArrowStyleFor(mode));
                Refresh();
            } else {
                // No arrow: the preview line goes, or it would stay on the screen.
                const wxRect preview(downPoint, lastPoint);
                RefreshPreview(preview, preview);
            }
            activeShape = nullptr;
            return;
        }

        SetCursor(*wxSTANDARD_CURSOR);
        FreeMouse();
        lineHandle = 0;
        // Reorganising a cluster lets go of activeShape; the element dragged is kept here.
        Shape* dragged = activeShape;
        if (dragged) {
            if (dragged->Kind() == ElementKind::Cluster) {
                dragging = false;
                rubberBand = false;
                activeShape = nullptr;
                dragDelta = wxPoint(0, 0);
                return;
            }
            RemoveShapeFromCluster(dragged);

            Shape* target = FindShapeUnder(pt, dragged);
            if (target) {
                Cluster* receiver = nullptr;
                if (target->Kind() == ElementKind::Cluster)
                    receiver = static_cast<Cluster*>(target);
                else if (target->IsClustered)
                    receiver = target->cluster;
                // An arrow lives in the arrows list only; it never joins a cluster.
                if (receiver && dragged->Kind() != ElementKind::Arrow) {
                    // Still inside another cluster (the two overlap), it changes clusters: it is
                    // not owned by both.
                    Cluster* previous = dragged->IsClustered && dragged->cluster != receiver
                                            ? dragged->cluster
                                            : nullptr;
                    model->MoveIntoCluster(dragged, receiver);
                    ReorganiseCluster(receiver);
                    if (previous)
                        ReorganiseCluster(previous);
                }
                SelectionRepaint repaint(*this);
                if (editedShape)
                    model->Unselect(editedShape);
                else
                    model->Unselect(nullptr);
            }
        }
        dragging = false;
        activeShape = nullptr;
        dragDelta = wxPoint(0, 0);
    } else if (rubberBand) {
        FreeMouse();
        const wxRect band(downPoint, lastPoint);
        {
            SelectionRepaint repaint(*this);
            SelectInRect(band);
            repaint.Raised(model->selection);
        }
        downPoint = wxPoint(0, 0);
        lastPoint = wxPoint(0, 0);
        activeShape = nullptr;
        rubberBand = false;
        // The band goes.
        RefreshPreview(band, band);
    }
    UpdateCursor();
    event.Skip();
}

void VorlentCanvas::RemoveShapeFromCluster(Shape* pShape)
{
    wxASSERT(pShape);
    if (!pShape || !pShape->IsClustered || !pShape->cluster)
        return;
    Cluster* c = pShape->cluster;
    if (c->rect.Contains(Extent(pShape)))
        return;
    if (std::find(c->members.begin(), c->members.end(), pShape) == c->members.end())
        return;
    model->TakeOutOfCluster(pShape);
    ReorganiseCluster(c);
}

void VorlentCanvas::SelectInRect(const wxRect& area)
{
    model->selection.clear();
    auto select = [&](Shape* s) {
        s->SetSelectedLook(true);
        model->selection.push_back(s);
        model->shapesOnTop = true;
    };
    for (Shape* s : model->shapes) {
        if (s->Kind() == ElementKind::Line) {
            auto* line = static_cast<Line*>(s);
            if (area.Contains(line->start) && area.Contains(line->end))
                select(s);
        } else if (area.Contains(s->rect)) {
            select(s);
        }
    }
    bool anyCluster = false;
    for (Cluster* c : model->clusters) {
        if (area.Contains(c->rect)) {
            select(c);
            anyCluster = true;
        }
    }
    // Bringing each selected element to the front in selection order moves them, in their
    // order, to the end of their list: done in one pass rather than one search per element.
    std::unordered_set<Shape*> chosen(model->selection.begin(), model->selection.end());
    auto toBack = [&](auto& list) {
        std::remove_reference_t<decltype(list)> front, back;
        for (auto* s : list)
            (chosen.count(s) ? back : front).push_back(s);
        front.splice(front.end(), back);
        list.swap(front);
    };
    toBack(model->shapes);
    toBack(model->clusters);
    // The last element brought forward decides what is drawn on top.
    if (anyCluster)
        model->shapesOnTop = false;
}

void VorlentCanvas::OnLeaveWindow(wxMouseEvent& event)
{
    // The drag ends where the pointer left; so does its hold on the element, which would
    // otherwise stay hidden from the next click on it.
    if (dragging) {
        dragging = false;
        activeShape = nullptr;
        FreeMouse();
    }
    if (rubberBand) {
        rubberBand = false;
        FreeMouse();
        Refresh();
    }
    event.Skip();
}
