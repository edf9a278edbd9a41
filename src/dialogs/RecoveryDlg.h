// RecoveryDlg: shown at start when models were left unsaved by a program that ended without
// closing them (a crash, a kill, a power cut). It lists their recovery copies and lets the user
// open them, discard them or decide later; the main window does what was chosen.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "document/Recovery.h"

class wxListCtrl;

class RecoveryDlg : public wxDialog {
public:
    // Ends with wxID_OPEN, wxID_DELETE (discard) or wxID_CANCEL (later).
    RecoveryDlg(wxWindow* parent, const std::vector<RecoveryInfo>& offers);

    // The copies ticked, as indices into the offers; every copy starts ticked.
    std::vector<size_t> Chosen() const;
    void Choose(size_t index, bool chosen);

    // What the list shows for a copy: the model's name (its file name, or "unnamed") and the
    // local time of the copy.
    static wxString ModelLabel(const RecoveryInfo& info);
    static wxString TimeLabel(const RecoveryInfo& info);

    wxListCtrl* list = nullptr;

private:
    void OnButton(wxCommandEvent& event);
};
