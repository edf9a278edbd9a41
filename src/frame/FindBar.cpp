/*
 * Finds the typed text in the model of the canvas in front and steps through the matches. Typing
 * and stepping both start with a fresh search, which fills the match list and works out which
 * match, if any, was on show before. They then pass one index to a common routine that updates the
 * labels and selects the shape on the canvas. That routine does not check the index, so a
 * successful search has to come first. The canvas is asked for at each use and may be null.
 */
#include "frame/FindBar.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "canvas/VorlentCanvas.h"

namespace {

#ifdef __WXGTK__
// Null when there is no field or no native widget, so callers test the result before using it. The
// context belongs to the widget and must not be released here.
GtkStyleContext* StyleOf(const wxTextCtrl* field)
{
    GtkWidget* widget = field ? field->GetHandle() : nullptr;
    return widget ? gtk_widget_get_style_context(widget) : nullptr;
}
#endif

} // namespace

FindBar::FindBar(wxWindow* parent, std::function<VorlentCanvas*()> canvasInFront_)
    : wxPanel(parent, wxID_ANY), canvasInFront(std::move(canvasInFront_))
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Find:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT,
             FromDIP(8));
    field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                           wxSize(FromDIP(260), -1), wxTE_PROCESS_ENTER);
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(4));
    countLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    row->Add(countLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(8));
    placeLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    // The only item with a stretch factor: it takes the spare width and so keeps the close button
    // at the right end.
    row->Add(placeLabel, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(12));
    auto* close = new wxButton(this, wxID_CLOSE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxBU_EXACTFIT | wxBORDER_NONE);
    close->SetLabel(wxString::FromUTF8("\xC3\x97"));
    close->SetToolTip("Close the find bar (Escape)");
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(4));
    SetSizer(row);

    field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnText(); });
    field->Bind(wxEVT_KEY_DOWN, &FindBar::OnFieldKey, this);
    // Enter reaches the field's key handler first; this is for a toolkit that sends only this.
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { GoToNext(false); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    // After an edit of a large model, folding its texts again takes longer than a keystroke
    // should: it is done while nobody types.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        // A hidden bar costs nothing at idle time.
        if (IsShown())
            if (VorlentCanvas* canvas = canvasInFront())
                search.Refresh(*canvas->model);
        event.Skip();
    });
}

void FindBar::Open()
{
    if (!IsShown()) {
        Show();
        GetParent()->Layout();
    }
    field->SetFocus();
    field->SelectAll();
    // Selecting the text raises no text event, so the search is started by hand; the model or the
    // canvas in front may have changed since the last one.
    OnText();
}

void FindBar::Close()
{
    // Without this, closing a bar that is already hidden would still move the focus to the canvas.
    if (!IsShown())
        return;
    Hide();
    GetParent()->Layout();
    if (VorlentCanvas* canvas = canvasInFront())
        canvas->SetFocus();
}

bool FindBar::ShowsNoMatch() const
{
#ifdef __WXGTK__
    GtkStyleContext* style = StyleOf(field);
    return style && gtk_style_context_has_class(style, GTK_STYLE_CLASS_ERROR);
#else
    return field->GetForegroundColour() == *wxRED;
#endif
}

void FindBar::ShowNoMatch(bool noMatch)
{
    // The toolkit's own look of a field in error, whatever the theme makes of it.
#ifdef __WXGTK__
    if (GtkStyleContext* style = StyleOf(field)) {
        if (noMatch)
            gtk_style_context_add_class(style, GTK_STYLE_CLASS_ERROR);
        else
            gtk_style_context_remove_class(style, GTK_STYLE_CLASS_ERROR);
    }
#else
    // The null colour puts the default text colour back.
    field->SetForegroundColour(noMatch ? *wxRED : wxNullColour);
    field->Refresh();
#endif
}

bool FindBar::Search()
{
    VorlentCanvas* canvas = canvasInFront();
    // Has to be worked out before shownIn is overwritten below. A match counts as the one shown
    // before only if the canvas is the same too.
    const bool sameCanvas = canvas && canvas == shownIn;
    matches = canvas ? search.Find(*canvas->model, field->GetValue()) : std::vector<SearchMatch>();
    const auto kept = std::find_if(matches.begin(), matches.end(), [&](const SearchMatch& m) {
        return sameCanvas && m.element == shownElement;
    });
    if (kept == matches.end()) {
        // Counted from before the first match: the next one is the first.
        shownElement = nullptr;
        // An index equal to the size means that no match is shown. With 5 matches it is 5, and
        // GoToNext then goes to 0, or to 4 when going backwards.
        current = matches.size();
    } else {
        current = static_cast<size_t>(kept - matches.begin());
    }
    shownIn = canvas;
    return !matches.empty();
}

void FindBar::OnText()
{
    // Text of blanks alone counts as empty: it gets neither the "No match" label nor the error
    // look.
    const bool empty = field->GetValue().Strip(wxString::both).empty();
    if (!Search()) {
        countLabel->SetLabel(empty ? wxString() : wxString("No match"));
        placeLabel->SetLabel(wxEmptyString);
        ShowNoMatch(!empty);
        Layout();
        return;
    }
    ShowNoMatch(false);
    // A match shown already stays while the word grows; otherwise the first one is shown.
    ShowMatch(current < matches.size() ? current : 0);
}

void FindBar::GoToNext(bool backwards)
{
    if (!Search()) {
        ShowNoMatch(!field->GetValue().Strip(wxString::both).empty());
        return;
    }
    const size_t n = matches.size();
    size_t next;
    // Adding n before taking 1 away keeps the unsigned index from wrapping below zero: with 12
    // matches, going back from 0 gives (0 + 11) % 12 = 11.
    if (current >= n)
        next = backwards ? n - 1 : 0;
    else
        next = backwards ? (current + n - 1) % n : (current + 1) % n;
    ShowMatch(next);
}

void FindBar::ShowMatch(size_t index)
{
    current = index;
    const SearchMatch& match = matches[index];
    // The matching element is kept, not the shape selected in its place, because Search compares
    // against the element.
    shownElement = match.element;
    countLabel->SetLabel(wxString::Format("%d of %d", static_cast<int>(index + 1),
                                          static_cast<int>(matches.size())));
    wxString place = MatchPlaceName(match.place);
    if (match.shown != match.element)
        place += ", inside a collapsed cluster (selected)";
    placeLabel->SetLabel(place);
    Layout();
    if (VorlentCanvas* canvas = canvasInFront())
        canvas->SelectAndShow(match.shown);
}

void FindBar::OnFieldKey(wxKeyEvent& event)
{
    // Keys handled here are not skipped, so the field does not act on them as well. All others
    // must be skipped, or nothing could be typed.
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_F3:
        GoToNext(event.ShiftDown());
        return;
    case WXK_ESCAPE:
        Close();
        return;
    default:
        event.Skip();
    }
}
