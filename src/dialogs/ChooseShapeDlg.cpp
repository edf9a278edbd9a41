/*
 * Lays out the shared shape radio buttons in a dialog and turns the pressed one into a number when
 * Ok is pressed. The constructor builds the window and binds OnOk; the caller reads shapeChoice
 * once the dialog has ended.
 */
#include "dialogs/ChooseShapeDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>

ChooseShapeDlg::ChooseShapeDlg(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "SECOND : Choose a shape :");
    auto* grid = new wxFlexGridSizer(5, 2, 0, 0);
    // The static box, not the dialog, is the parent, as wxWidgets advises for controls placed
    // inside a static box sizer.
    radios = AddShapeChoiceRadios(box->GetStaticBox(), grid);
    box->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(box, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "Ok");
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    ok->SetDefault();
    Bind(wxEVT_BUTTON, &ChooseShapeDlg::OnOk, this, wxID_OK);

    SetSizerAndFit(top);
    WidenToTitle(this);
    // Centring comes after the size changes, because the position depends on the final size.
    CentreOnParent();
}

void ChooseShapeDlg::OnOk(wxCommandEvent&)
{
    shapeChoice = CheckedShapeChoice(radios);
    // EndDialog rather than EndModal: it also ends a dialog that runs without a modal loop.
    EndDialog(wxID_OK);
}
