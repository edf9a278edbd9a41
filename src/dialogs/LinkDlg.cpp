#include "dialogs/LinkDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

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
    fields->Add(filePicker, 1, wxEXPAND | wxALL, 10);
    top->Add(fields, 1, wxEXPAND);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);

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
    ShowChoice();
    return wxDialog::TransferDataToWindow();
}

bool LinkDlg::TransferDataFromWindow()
{
    webLink = webText->GetValue();
    fileLink = filePicker->GetPath();
    if (fileRadio->GetValue())
        choice = 1;
    else if (webRadio->GetValue())
        choice = 2;
    return wxDialog::TransferDataFromWindow();
}
