// LinkDlg: asks for the link of a shape, either a local file or a web site. It edits working
// copies of both links; the canvas takes over the one chosen when the dialog ends with OK.
#pragma once

#include <wx/dialog.h>

class wxFilePickerCtrl;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// Whether a text names a web site rather than a file: it begins with http:// or https://.
bool IsWebAddress(const wxString& text);

class LinkDlg : public wxDialog {
public:
    static constexpr int kId = 6054;

    explicit LinkDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // 1: a local file, 2: a web site.
    int choice = 1;
    wxString fileLink;
    wxString webLink;

    wxRadioButton* fileRadio = nullptr;
    wxRadioButton* webRadio = nullptr;
    wxFilePickerCtrl* filePicker = nullptr;
    wxTextCtrl* webText = nullptr;
    wxStaticText* fileHint = nullptr;

private:
    wxString typedFile;
    // Shows the field of the pressed radio button and hides the other one.
    void ShowChoice();
};
