/*
 * Builds a modal form with five rows, each a picture of a shape kind beside a number field, and
 * reads the numbers back. The constructor lays out the rows and stores the fields in spins, and
 * Counts later turns them into plain numbers in the same order. Nothing here creates a shape or a
 * model: the caller has to read Counts while the dialog still exists.
 */
#include "dialogs/AddShapesDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "dialogs/ShapeChoiceRadios.h"
#include "res/Pictures.h"

namespace {

// The spin controls' identifiers, one per kind in the order of the shape choice.
constexpr int kFirstSpinId = 6062;
// The limit holds for each kind by itself, so the five rows together can ask for up to 500 shapes.
constexpr int kMaxCount = 100;

} // namespace

AddShapesDlg::AddShapesDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY,
               "Create a new Model with the following shapes :", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Choose the shapes :");
    wxWindow* boxParent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(5, 2, 0, 0);
    // Rows count from 0 but shape choices from 1: row 2 shows the picture of choice 3, and its
    // field gets the identifier 6064.
    for (int i = 0; i < 5; ++i) {
        grid->Add(new wxStaticBitmap(boxParent, wxID_ANY,
                                     PictureBundle(ShapeChoicePicture(i + 1), wxSize(32, 32))),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        spins[i] = new wxSpinCtrl(boxParent, kFirstSpinId + i, wxEmptyString, wxDefaultPosition,
                                  wxDefaultSize, wxSP_ARROW_KEYS, 0, kMaxCount, 0);
        grid->Add(spins[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    box->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    top->Add(box, 1, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_ANY,
                              "This will create a new Model allready filled with shapes:"),
             0, wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    ok->SetDefault();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);

    SetSizerAndFit(top);
    WidenToTitle(this);
    // Centring depends on the dialog's size, so it comes after the fitting and widening.
    CentreOnParent();
}

std::array<int, 5> AddShapesDlg::Counts() const
{
    std::array<int, 5> counts{};
    for (size_t i = 0; i < spins.size(); ++i)
        counts[i] = spins[i]->GetValue();
    return counts;
}
