/*
 * Shows the properties of one element and gathers the edited values without writing to the
 * element. The constructor fills the controls straight from the element, so no separate step is
 * needed before showing the dialog. OnOk copies colours and texts into members, while the font
 * sizes and the two "apply to all" boxes stay in their controls. Whoever applies the result must
 * therefore read those controls while the dialog object still exists, and FontSizeFromText turns
 * the text of a size control into a usable number.
 */
#include "dialogs/PropertyDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "shapes/Shape.h"

namespace {

// Frames a centred text field with a titled box. The field fills the box, but the box goes into
// the outer sizer with proportion 0, so a taller dialog does not make it taller. The size is given
// in device-independent pixels and converted here.
wxTextCtrl* AddTextBox(wxWindow* parent, wxSizer* top, const wxString& title, const wxString& value,
                       const wxSize& size, long style)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    auto* text = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, value, wxDefaultPosition,
                                parent->FromDIP(size), style | wxTE_CENTRE);
    box->Add(text, 1, wxEXPAND | wxALL, 5);
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    return text;
}

// Both size controls get the same identifier, so an event's identifier cannot tell them apart; use
// the pointers fontSizeSpin and numberSizeSpin for that.
wxSpinCtrl* AddSizeSpin(wxWindow* parent, wxSizer* row, const wxString& label, int value)
{
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    auto* spin = new wxSpinCtrl(parent, PropertyDlg::kFontSizeId, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, value);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return spin;
}

} // namespace

// The element must not be null, since its colours, texts and sizes are read right here. Later
// changes to it do not reach the controls.
PropertyDlg::PropertyDlg(wxWindow* parent, Shape* element_)
    : wxDialog(parent, wxID_ANY, "Edit shapes properties", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER),
      element(element_)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* colourBox = new wxStaticBoxSizer(wxVERTICAL, this, "Colour : :");
    wxStaticBox* colourParent = colourBox->GetStaticBox();
    const wxSize gap = FromDIP(wxSize(5, 5));
    auto* grid = new wxFlexGridSizer(1, 2, gap.y, gap.x);
    // Label and picker share one cell, which is why a grid of one row and two columns holds both
    // pairs. The lambda captures local variables by reference and must not outlive the
    // constructor.
    auto addPicker = [&](const wxString& label, const wxColour& colour) {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(new wxStaticText(colourParent, wxID_ANY, label), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, gap.x);
        auto* picker = new wxColourPickerCtrl(colourParent, wxID_ANY, colour);
        cell->Add(picker, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(cell, 0, wxALIGN_CENTER_VERTICAL);
        return picker;
    };
    shapeColourPicker = addPicker("Shape colour:", element->fillColor);
    textColourPicker = addPicker("Text colour:", element->textColor);
    colourBox->Add(grid, 0, wxALL, 5);
    top->Add(colourBox, 0, wxEXPAND | wxALL, 5);
    applyColourBox =
        new wxCheckBox(this, wxID_ANY, "Apply shape colour to all the shapes in the model");
    top->Add(applyColourBox, 0, wxALL, 5);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    ideaText = AddTextBox(this, top, "Idea :", element->text, wxSize(400, 60),
                          wxTE_MULTILINE | wxTE_WORDWRAP);
    // With the whole idea selected, typing in the field replaces the old text at once.
    ideaText->SelectAll();
    // A shape with only a web link shows that; OK then keeps it as the file link as well.
    linkText = AddTextBox(this, top,
                          "Link :", element->fileName.empty() ? element->URL : element->fileName,
                          wxSize(400, 30), 0);
    noteText = AddTextBox(this, top, "Note :", element->note, wxSize(400, 100),
                          wxTE_MULTILINE | wxTE_WORDWRAP);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Font size :");
    wxStaticBox* sizeParent = sizeBox->GetStaticBox();
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    sizeRow->AddSpacer(30);
    fontSizeSpin = AddSizeSpin(sizeParent, sizeRow, "Shape font size :", element->fontsize);
    numberSizeSpin =
        AddSizeSpin(sizeParent, sizeRow, "Number font size :", element->numberfontsize);
    sizeBox->Add(sizeRow, 0, wxALL, 5);
    applyFontBox =
        new wxCheckBox(sizeParent, wxID_ANY, "Apply new font size to all the shapes in the model");
    sizeBox->Add(applyFontBox, 0, wxALL, 5);
    top->Add(sizeBox, 0, wxEXPAND | wxALL, 5);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
        ok->SetDefault();
    Bind(wxEVT_BUTTON, &PropertyDlg::OnOk, this, wxID_OK);

    SetSizerAndFit(top);
    WidenToTitle(this);
    CentreOnParent();
}

int PropertyDlg::FontSizeFromText(const wxString& text, int previous)
{
    // Trim changes the string it is called on, so it works on a copy; false means the left side,
    // so leading blanks do not hide the number.
    const wxString trimmed = wxString(text).Trim(false);
    long value = 0;
    size_t i = 0;
    // Stops before a number long enough to overflow; it is out of range anyway.
    while (i < trimmed.length() && i < 9 && wxIsdigit(trimmed[i])) {
        // Builds the number digit by digit: "12pt" goes from 0 to 1 to 12 and stops at the p. Nine
        // digits give at most 999999999, which fits a 32-bit long.
        value = value * 10 + (trimmed[i].GetValue() - '0');
        ++i;
    }
    // No leading digit, as in "abc", "-5" or an empty text, keeps previous, and so does a number
    // out of range such as "150".
    if (i == 0 || value < 1 || value > 100)
        return previous;
    return static_cast<int>(value);
}

void PropertyDlg::OnOk(wxCommandEvent&)
{
    // The members are filled before validation. If that fails the dialog stays open, and the next
    // OK fills them again from the controls.
    shapeColour = shapeColourPicker->GetColour();
    textColour = textColourPicker->GetColour();
    idea = ideaText->GetValue();
    note = noteText->GetValue();
    link = linkText->GetValue();
    // EndDialog rather than EndModal: it also closes the dialog when it is not modal.
    if (Validate() && TransferDataFromWindow())
        EndDialog(wxID_OK);
}
