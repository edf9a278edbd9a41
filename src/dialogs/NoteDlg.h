// NoteDlg: writes or edits the explanation note of a shape, on a working copy that the canvas
// takes over when the dialog ends with OK.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class NoteDlg : public wxDialog {
public:
    static constexpr int kId = 6055;

    explicit NoteDlg(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxString note;
    wxTextCtrl* noteText = nullptr;
};
