// The keys the canvas handles itself, the right-click menus, and copy and paste through the
// program-wide clipboard.
#include <algorithm>
#include <functional>

#include <wx/menu.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "model/ModelEdit.h"
#include "shapes/Cluster.h"

std::function<int(wxMenu&)> VorlentCanvas::chooseFromMenu;

void VorlentCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Not passed on: Tab would otherwise take the keys away from the canvas.
    if (NavigateByKey(event)) {
        keyMoveRun = false;
        return;
    }
    const int code = event.GetKeyCode();
    const bool ctrl = event.ControlDown();
    // A key acted on here stops: passed on, the same key would also reach the menu shortcuts
    // (a second paste, the Delete tool) or scroll the view under the moved shapes.
    bool handled = false;
    wxPoint step;
    switch (code) {
    case WXK_LEFT:
        step = wxPoint(-2, 0);
        break;
    case WXK_RIGHT:
        step = wxPoint(2, 0);
        break;
    case WXK_UP:
        step = wxPoint(0, -2);
        break;
    case WXK_DOWN:
        step = wxPoint(0, 2);
        break;
    default:
        break;
    }
    if (step != wxPoint(0, 0)) {
        if (!model->selection.empty()) {
            // A run of presses is one move for undo; each of them must be saved.
            ModelEdit edit(*model,
                           keyMoveRun ? ModelEdit::UndoStep::None : ModelEdit::UndoStep::Take);
            MoveSelectionBy(*model, step);
            keyMoveRun = true;
            handled = true;
        }
    } else {
        keyMoveRun = false;
    }
    if (ctrl && (code == 'A' || code == 'a')) {
        for (Shape* s : model->shapes)
            model->Select(s);
        handled = true;
    }
    if (ctrl && (code == 'C' || code == 'c')) {
        CopySelection(model->selection);
        handled = true;
    }
    if (ctrl && (code == 'V' || code == 'v')) {
        Paste();
        handled = true;
    }
    if (code == WXK_NUMPAD_ADD || code == WXK_ADD) {
        ZoomIn();
        handled = true;
    }
    if (code == WXK_NUMPAD_SUBTRACT || code == WXK_SUBTRACT) {
        ZoomOut();
        handled = true;
    }
    if (code == WXK_F2 && !model->selection.empty()) {
        // What a double click on it would open: the first element selected.
        EditShapeText(model->selection.front());
        return;
    }
    if (code == WXK_DELETE) {
        model->DeleteSelection();
        handled = true;
    }
    Refresh();
    if (!handled)
        event.Skip();
}

void VorlentCanvas::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    keyMoveRun = false;
    if (editing || editedShape)
        EndTextEdit();
    const wxPoint pt = ToLogical(event.GetPosition());
    downPoint = pt;
    Shape* element = FindShapeAt(pt);
    wxMenu menu;
    if (element) {
        // Added to what is selected already: the menu's commands act on all of it.
        model->Select(element);
        Refresh();
        menu.Append(ID_COPY, "Copy");
        menu.Append(ID_CUT, "Cut");
        menu.Append(ID_TOOL_DELETE, "Delete");
        menu.AppendSeparator();
        menu.Append(ID_TOOL_LINK, "Add a link");
        menu.Append(ID_TOOL_BREAK_LINK, "Break a link");
        menu.Append(ID_TOOL_ADD_NOTE, "Add a note");
        menu.Append(ID_TOOL_ERASE_NOTE, "Erase a note");
        menu.AppendSeparator();
        menu.Append(ID_PROPERTIES, "Edit properties...");
    } else {
        menu.Append(ID_PASTE, "Paste");
    }
    if (chooseFromMenu) {
        const int id = chooseFromMenu(menu);
        if (id != wxID_NONE) {
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
        }
    } else {
        // The chosen item travels up to the main window's dispatcher as a menu command.
        PopupMenu(&menu);
    }
    SetMode(ID_TOOL_SELECTION);
}

void VorlentCanvas::CopySelection(const std::vector<Shape*>& list)
{
    // An arrow without its two ends means nothing elsewhere.
    auto copied = [](const Shape* s) { return s->Kind() != ElementKind::Arrow; };
    // Copying nothing (an empty selection, arrows alone) keeps what was copied before.
    if (std::none_of(list.begin(), list.end(), copied))
        return;
    clipboard.Clear();
    for (Shape* s : list) {
        if (!copied(s))
            continue;
        Shape* copy = s->Clone();
        copy->SetSelectedLook(false);
        if (auto* c = dynamic_cast<Cluster*>(copy)) {
            for (Shape* m : c->members)
                m->SetSelectedLook(false);
        } else if (copy->IsClustered) {
            // A member copied alone is pasted as a shape of its own: its cluster is not copied,
            // and may be gone by then.
            copy->IsClustered = false;
            copy->cluster = nullptr;
            copy->IsVisible = true;
        }
        clipboard.Add(copy);
    }
}

void VorlentCanvas::CutSelection()
{
    ModelEdit edit(*model);
    CopySelection(model->selection);
    model->DeleteSelection();
}

void VorlentCanvas::Paste()
{
    if (clipboard.empty())
        return;
    ModelEdit edit(*model);
    for (Shape* original : clipboard.Elements()) {
        // A free line is drawing, not an idea: it is not pasted.
        if (original->Kind() == ElementKind::Line)
            continue;
        Shape* c = original->Clone();
        const wxSize size = c->rect.GetSize();
        const wxPoint p = FindFreePlace(*model, size, c);
        if (p != wxPoint(-1, -1))
            c->MoveBy(wxPoint(p.x + size.x / 2, p.y + size.y / 2) - c->rect.GetPosition());
        if (c->Kind() != ElementKind::Cluster)
            model->NumberElement(c);
        model->AdoptElement(c);
    }
    SetMode(ID_TOOL_SELECTION);
}
