#include "canvas/NoteFrame.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "canvas/CanvasHost.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Shape.h"

NoteFrame::NoteFrame(VorlentCanvas* canvas_, Shape* element_, const wxPoint& position)
    : wxFrame(canvas_, wxID_ANY, wxEmptyString, position, wxDefaultSize,
              wxBORDER_SUNKEN | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT, "frame"),
      canvas(canvas_), element(element_)
{
    popups.push_back(this);
    SetSize(FromDIP(wxSize(150, 100)));
    SetBackgroundColour(wxColour(241, 224, 139));

    const int border = FromDIP(15);
    auto* box = new wxBoxSizer(wxVERTICAL);
    label = new wxStaticText(this, wxID_ANY, element->note, wxDefaultPosition, wxDefaultSize,
                             wxALIGN_CENTRE_HORIZONTAL);
    label->Wrap(FromDIP(150 - 20));
    box->AddStretchSpacer();
    box->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
    box->AddStretchSpacer();
    SetSizer(box);

    // Measured as the shape measures its own text; the label's own needs count too, so that a
    // long note is never cut off.
    const wxSize text = element->MeasureText(element->note, element->fontsize);
    const wxSize least = FromDIP(wxSize(150, 100));
    const int margin = FromDIP(20);
    wxSize size(std::max(least.x, margin + text.x), std::max(least.y, text.y + margin));
    size.IncTo(box->GetMinSize());
    // Near the edge of the screen the pop-up moves in rather than lose part of the note.
    const int index = wxDisplay::GetFromPoint(position);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    wxPoint where = position;
    where.x = std::max(area.x, std::min(where.x, area.GetRight() + 1 - size.x));
    where.y = std::max(area.y, std::min(where.y, area.GetBottom() + 1 - size.y));
    SetSize(wxRect(where, size));
    Layout();

    Bind(wxEVT_LEFT_DOWN, &NoteFrame::OnClick, this);
    Bind(wxEVT_LEFT_DCLICK, &NoteFrame::OnClick, this);
    label->Bind(wxEVT_LEFT_DOWN, &NoteFrame::OnClick, this);
    timer.Bind(wxEVT_TIMER, &NoteFrame::OnTimer, this);
    timer.StartOnce(kLifetimeMs);
}

NoteFrame::~NoteFrame()
{
    timer.Stop();
    if (element)
        element->noteShown = false;
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
}

void NoteFrame::ForgetElement(Shape* gone)
{
    for (NoteFrame* popup : popups)
        if (popup->element == gone)
            popup->element = nullptr;
    if (pendingEdit.element == gone)
        pendingEdit = PendingEdit{nullptr, nullptr};
}

void NoteFrame::ForgetCanvas(VorlentCanvas* gone)
{
    if (pendingEdit.canvas == gone)
        pendingEdit = PendingEdit{nullptr, nullptr};
    for (NoteFrame* popup : popups) {
        if (popup->canvas == gone) {
            popup->canvas = nullptr;
            popup->element = nullptr;
        }
    }
}

void NoteFrame::OnTimer(wxTimerEvent&)
{
    if (element)
        element->noteShown = false;
    element = nullptr;
    Close();
}

void NoteFrame::OnClick(wxMouseEvent& event)
{
    event.Skip();
    if (!canvas || !element)
        return;
    // The dialog opens once this click is over: its modal loop would otherwise run with the
    // pop-up's own handler on the stack, and the timer may destroy the pop-up meanwhile.
    pendingEdit = {canvas, element};
    VorlentCanvas* target = canvas;
    target->CallAfter([target] {
        // A later click, on another pop-up, may have taken the place of this one.
        if (pendingEdit.canvas != target || !pendingEdit.element)
            return;
        Shape* e = pendingEdit.element;
        pendingEdit = PendingEdit{nullptr, nullptr};
        target->model->selection.push_back(e);
        if (target->host)
            target->host->RunElementTool(target, ID_TOOL_ADD_NOTE);
    });
}
