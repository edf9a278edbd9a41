// Writing ideas straight onto the canvas: a borderless text control laid over the element being
// edited, or at the click point for a new free title. Enter commits, CTRL + Enter breaks the line.
#include <cmath>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "model/ModelEdit.h"
#include "shapes/Shape.h"

namespace {

// floor(n device-independent pixels x zoom), in the canvas's pixels.
int ScaledDip(const VorlentCanvas* canvas, int n, double zoom)
{
    return static_cast<int>(std::floor(canvas->FromDIP(n) * zoom));
}

} // namespace

wxSize VorlentCanvas::MeasureString(const wxString& text, int pointSize)
{
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(pointSize > 0 ? pointSize : 1).Family(wxFONTFAMILY_SWISS)));
    wxCoord w = 0, h = 0;
    dc.GetMultiLineTextExtent(TextToShow(text), &w, &h);
    return wxSize(w, h);
}

void VorlentCanvas::CreateTextCtrl(int fontSize, bool multiLine, bool bold)
{
    if (textCtrl) {
        textCtrl->Destroy();
        textCtrl = nullptr;
    }
    long style =
        wxTE_NO_VSCROLL | wxTE_RICH | wxTE_PROCESS_ENTER | wxBORDER_NONE | wxTRANSPARENT_WINDOW;
    if (multiLine)
        style |= wxTE_MULTILINE | wxTE_CENTRE;
    textCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              style, wxDefaultValidator, "text");
    const int size = static_cast<int>(fontSize * view.zoom);
    const wxFont font(wxFontInfo(size > 0 ? size : 1)
                          .Family(wxFONTFAMILY_SWISS)
                          .Weight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
    if (!textCtrl->SetFont(font))
        wxLogMessage("Error in SetFont");
    textCtrl->Hide();
    textCtrl->Bind(wxEVT_KILL_FOCUS, [](wxFocusEvent& e) { e.Skip(); });
    textCtrl->Bind(wxEVT_TEXT, &VorlentCanvas::FitTextCtrl, this);
    textCtrl->Bind(wxEVT_KEY_DOWN, &VorlentCanvas::OnTextKeyDown, this);
}

void VorlentCanvas::OpenTitleEditor(const wxPoint& pt)
{
    // A second editor never throws away what the first one holds.
    if (textCtrl)
        EndTextEdit();
    CreateTextCtrl(model->defaults.titleFontSize, false, true);
    textCtrl->SetPosition(ToDevice(pt));
    textCtrl->SetBackgroundColour(*wxWHITE);
    textCtrl->SetValue(wxEmptyString);
    wxClientDC dc(textCtrl);
    dc.SetFont(textCtrl->GetFont());
    const int lineHeight = dc.GetTextExtent("Hg").y;
    textCtrl->SetSize(FromDIP(400), lineHeight + FromDIP(6));
    textCtrl->Show();
    textCtrl->SetFocus();
    editing = true;
    editingNewTitle = true;
    editedShape = nullptr;
    downPoint = pt;
    ShowHint("Press \"Enter\" to stop editing");
}

void VorlentCanvas::EditTextOnPress(Shape* element)
{
    EditShapeText(element);
}

void VorlentCanvas::EditShapeText(Shape* element)
{
    if (!element)
        return;
    if (textCtrl)
        EndTextEdit();
    // The press that opened the editor ends its own edit here, before the element gives its
    // text to the editor; and the state the text edit goes back from is recorded, however the
    // editor was opened (a double click, F2, a tool).
    if (pressEdit)
        pressEdit->Commit();
    model->SaveUndoState();
    editing = true;
    editingNewTitle = false;
    editedShape = element;
    editedOldText = element->text;
    editedOldRect = element->rect;

    element->LayoutText();
    const wxRect tr = element->textRect;
    wxPoint at = ToDevice(tr.GetPosition());
    int w = static_cast<int>(std::floor(tr.width * view.zoom));
    const int h = static_cast<int>(std::floor(tr.height * view.zoom));
    if (element->Kind() == ElementKind::Title) {
        CreateTextCtrl(element->fontsize, false, true);
    } else if (element->Kind() == ElementKind::Cluster) {
        // An untitled cluster makes room above its members for the title about to be typed.
        if (element->text.empty())
            element->rect.y -= ScaledDip(this, 30, view.zoom);
        CreateTextCtrl(element->fontsize, true, true);
        element->LayoutText();
        at.y += ScaledDip(this, 20, view.zoom);
    } else {
        CreateTextCtrl(element->fontsize, true, false);
        w -= static_cast<int>(std::floor(ScaledDip(this, 10, view.zoom) * view.zoom));
    }
    textCtrl->SetBackgroundColour(element->Kind() == ElementKind::Arrow ? *wxWHITE
                                                                        : element->fillColor);
    textCtrl->SetForegroundColour(element->textColor);
    textCtrl->Move(at);
    textCtrl->SetSize(w, h);
    textCtrl->SetValue(element->text);
    // Not drawn under the control while it is edited.
    element->text.clear();
    element->SetSelectedLook(false);
    textCtrl->Refresh();
    Refresh();
    textCtrl->Show();
    textCtrl->SetFocus();
    textCtrl->SelectAll();
    ShowHint("Press \"Enter\" to stop editing and \"CTRL + Enter\" for a new line");
}

void VorlentCanvas::OnTextKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code == WXK_ESCAPE) {
        CancelTextEdit();
        return;
    }
    if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
        if (event.ControlDown())
            textCtrl->WriteText("\r");
        else
            EndTextEdit();
        return;
    }
    event.Skip();
}

void VorlentCanvas::FitTextCtrl(wxCommandEvent& event)
{
    event.Skip();
    if (!textCtrl)
        return;
    const int lines = textCtrl->GetNumberOfLines();
    const int charHeight = textCtrl->GetCharHeight();
    const wxSize size = textCtrl->GetSize();
    const wxPoint pos = textCtrl->GetPosition();
    const bool title =
        editingNewTitle || (editedShape && editedShape->Kind() == ElementKind::Title);
    if (!title) {
        if (lines > 1 && size.y < lines * charHeight + 10) {
            textCtrl->Move(pos.x, pos.y - charHeight / 2);
            textCtrl->SetSize(size.x, lines * charHeight + 10);
        }
        return;
    }
    const wxSize measured = MeasureString(textCtrl->GetValue(), model->defaults.titleFontSize);
    if (measured.x + 20 >= size.x)
        textCtrl->SetSize(size.x + 50, size.y);
}

void VorlentCanvas::EndTextEdit()
{
    if (!textCtrl)
        return;
    // The text reaches the model only here: one edit, and none when the text is unchanged.
    ModelEdit edit(*model);
    if (editing) {
        wxString text = textCtrl->GetValue();
        // The control may hand back the break typed with CTRL + Enter as "\r"; the model keeps
        // line feeds.
        text.Replace("\r\n", "\n");
        text.Replace("\r", "\n");
        if (editingNewTitle) {
            // Even an empty title is made: the user asked for one.
            Shape* title = model->MakeElement(ElementKind::Title, downPoint);
            title->text = text;
            title->fontsize = model->defaults.titleFontSize;
            // Its box follows its text: found by a click before it is ever painted.
            title->LayoutText();
            model->AppendElement(title);
            SetMode(ID_TOOL_SELECTION);
        } else if (editedShape) {
            if (!text.empty() && text.Last() == '\n')
                text.RemoveLast();
            editedShape->text = text;
            editedShape->LayoutText();
            editedShape = nullptr;
        }
    }
    CloseTextCtrl();
}

void VorlentCanvas::CancelTextEdit()
{
    if (!textCtrl)
        return;
    // No edit is opened: the model gets back exactly what it had, so nothing is recorded and
    // nothing is marked modified.
    if (editing && !editingNewTitle && editedShape) {
        editedShape->text = editedOldText;
        editedShape->rect = editedOldRect;
        editedShape->LayoutText();
        editedShape = nullptr;
    }
    CloseTextCtrl();
}

void VorlentCanvas::CloseTextCtrl()
{
    wxTextCtrl* ctrl = textCtrl;
    textCtrl = nullptr;
    // The keys come back to the canvas however the edit ends (Enter, Escape, a click, a ribbon
    // command), and before the control is hidden: hiding the window that has them leaves them
    // nowhere, and the first arrow key then walks them onto the notebook's tabs. As long as the
    // control is its child the panel refuses the keys for itself (it would hand them to the
    // control), so it is told it may take them, as it will anyway once the control is gone. A
    // canvas not on screen (a tab behind, a window closing) takes nothing.
    if (IsShownOnScreen()) {
        SetCanFocus(true);
        SetFocusIgnoringChildren();
    }
    ctrl->Hide();
    ctrl->ChangeValue(wxEmptyString);
    // This may run inside the control's own key handler, which must not find its window gone
    // when it returns; if the canvas goes first, it takes the control with it.
    CallAfter([weak = wxWeakRef<wxTextCtrl>(ctrl)] {
        if (weak)
            weak->Destroy();
    });
    editing = false;
    editingNewTitle = false;
    ShowHint(wxEmptyString);
    SetMode(ID_TOOL_SELECTION);
    Refresh();
}

void VorlentCanvas::OnLeftDClick(wxMouseEvent& event)
{
    const wxPoint pt = ToLogical(event.GetPosition());
    downPoint = pt;
    Shape* element = FindShapeAt(pt);
    if (element && !OpenLinkOrNoteAt(element, pt))
        EditShapeText(element);
    event.Skip();
}
