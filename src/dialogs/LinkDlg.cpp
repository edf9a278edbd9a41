#include "dialogs/LinkDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The path as the file picker gives it back: it runs what is typed through its file name
// handling, which makes one slash of several.
wxString FoldedPath(const wxString& text)
{
    wxString folded;
    for (const wxUniChar c : text)
        if (c != '/' || folded.empty() || folded.Last() != '/')
            folded += c;
    return folded;
}

} // namespace

bool IsWebAddress(const wxString& text)
{
    const wxString lower = text.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://");
}

LinkDlg::LinkDlg(wxWindow* parent)
    : wxDialog(parent, kId, "Link to a local file or an external web site", wxDefaultPosition,
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    fileRadio = new wxRadioButton(this, wxID_ANY, "Link to a local file", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
    webRadio = new wxRadioButton(this, wxID_ANY, "Link to a web site");
    radios->Add(fileRadio, 0, wxALL, 5);
    radios->Add(webRadio, 0, wxALL, 5);
    top->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    auto* fields = new wxBoxSizer(wxVERTICAL);
    webText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, -1));
    filePicker = new wxFilePickerCtrl(this, wxID_ANY, wxEmptyString, "Select a file", "*.*",
                                      wxDefaultPosition, wxSize(400, -1),
                                      wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
    fields->Add(webText, 0, wxEXPAND | wxALL, 10);
    fields->Add(filePicker, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    fileHint = new wxStaticText(this, wxID_ANY,
                                "Choose a file, or type its path. A text beginning with http:// or "
                                "https:// is taken as a web link.");
    fileHint->Wrap(FromDIP(400));
    fields->Add(fileHint, 0, wxEXPAND | wxALL, 10);
    top->Add(fields, 1, wxEXPAND);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);

    // What is typed in the field, as typed: the picker may rewrite the field behind the user.
    filePicker->GetTextCtrl()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        typedFile = event.GetString();
        event.Skip();
    });

    fileRadio->SetValue(true);
    webText->Hide();
    fileRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowChoice(); });
    webRadio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { ShowChoice(); });

    SetSizerAndFit(top);
    WidenToTitle(this);
}

void LinkDlg::ShowChoice()
{
    const bool web = webRadio->GetValue();
    webText->Show(web);
    filePicker->Show(!web);
    fileHint->Show(!web);
    Layout();
}

bool LinkDlg::TransferDataToWindow()
{
    if (choice == 2)
        webRadio->SetValue(true);
    else
        fileRadio->SetValue(true);
    webText->ChangeValue(webLink);
    filePicker->SetPath(fileLink);
    typedFile = fileLink;
    ShowChoice();
    return wxDialog::TransferDataToWindow();
}

bool LinkDlg::TransferDataFromWindow()
{
    webLink = webText->GetValue();
    if (fileRadio->GetValue())
        choice = 1;
    else if (webRadio->GetValue())
        choice = 2;
    // The field shows either a path chosen with the picker's button or what was typed, possibly
    // folded by the picker (a web address loses a slash); what was typed is kept as typed.
    const wxString shown = filePicker->GetTextCtrlValue();
    const wxString typed = FoldedPath(typedFile) == shown ? typedFile : shown;
    if (choice == 1 && IsWebAddress(typed)) {
        webLink = typed;
        choice = 2;
    } else {
        fileLink = typed;
    }
    return wxDialog::TransferDataFromWindow();
}
