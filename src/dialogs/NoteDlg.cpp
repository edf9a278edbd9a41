/*
 * Edits one multi-line text through the data transfer of wxDialog. The caller sets note before
 * showing the dialog, initialisation copies it into the field, and the standard OK handling copies
 * it back, so Cancel leaves note as it was.
 */
#include "dialogs/NoteDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

NoteDlg::NoteDlg(wxWindow* parent)
    : wxDialog(parent, kId, "Add an explanation note", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    noteText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                              FromDIP(wxSize(400, 100)), wxTE_MULTILINE);
    top->Add(noteText, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);
    WidenToTitle(this);
    noteText->SetFocus();
}

bool NoteDlg::TransferDataToWindow()
{
    // ChangeValue sends no text event, unlike SetValue.
    noteText->ChangeValue(note);
    return wxDialog::TransferDataToWindow();
}

bool NoteDlg::TransferDataFromWindow()
{
    note = noteText->GetValue();
    return wxDialog::TransferDataFromWindow();
}
