/*
 * Moves a set of model defaults into controls and back. The caller fills defaults, calls
 * ShowValues to put them on the controls and runs the dialog; OnOk then reads the controls back
 * into the same structure. The constructor only builds controls and does not look at defaults, so
 * ShowValues has to come before the user sees the dialog. Font sizes pass through FontSizeFrom on
 * the way back, which keeps the old size where the new one is unusable.
 */
#include "dialogs/ParamDlg.h"
#include "dialogs/TitleWidth.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "shapes/ElementKind.h"

namespace {

// Adds two cells, so in a grid of two columns each call fills exactly one row. The picker has its
// built-in colour until ShowValues sets another.
wxColourPickerCtrl* AddColourRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* picker = new wxColourPickerCtrl(parent, wxID_ANY);
    grid->Add(picker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return picker;
}

// The range starts at 0, so the control itself accepts a 0; FontSizeFrom turns it down when OK is
// pressed. The initial 0 is a placeholder until ShowValues runs.
wxSpinCtrl* AddSizeSpin(wxWindow* parent, wxSizer* row, const wxString& label)
{
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, 100, 0);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return spin;
}

// A font size typed into the dialog: the spin control's text as a decimal number, or its value
// when the text is not one. A size of 0 would make every text of the model unreadable and the
// toolkit refuses it, so that and anything outside the control's range keeps the old size.
int FontSizeFrom(const wxSpinCtrl* spin, int current)
{
    long value = 0;
    // ToLong succeeds only if the whole text is a number: "12" gives 12, while "12pt" fails and
    // the control's own value is used instead.
    if (!spin->GetTextValue().ToLong(&value, 10))
        value = spin->GetValue();
    // The check covers both sources. With a current size of 14, a text of "0" or "250" converts
    // but returns 14, while "100" is still accepted.
    if (value < 1 || value > 100)
        return current;
    return static_cast<int>(value);
}

} // namespace

ParamDlg::ParamDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Default parameters", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "dialog")
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* colours = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxFlexGridSizer(2, 2, 0, 0);
    shapeColourPicker = AddColourRow(this, left, "Default shape colour :");
    clusterColourPicker = AddColourRow(this, left, "Default cluster colour :");
    auto* right = new wxFlexGridSizer(2, 2, 0, 0);
    textColourPicker = AddColourRow(this, right, "Default colour text :");
    lineColourPicker = AddColourRow(this, right, "Default colour line :");
    colours->Add(left, 0, wxALL, 5);
    colours->Add(right, 0, wxALL, 5);
    top->Add(colours, 0, wxEXPAND);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    auto* shapeBox = new wxStaticBoxSizer(wxVERTICAL, this, "Default cluster shape :");
    wxStaticBox* shapeParent = shapeBox->GetStaticBox();
    // The short labels are padded to the width of the middle one so that the three read as a
    // column of equal buttons.
    rectangleRadio = new wxRadioButton(shapeParent, wxID_ANY, "Rectangle        ",
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // Without wxRB_GROUP this button and the next join the group that the rectangle button opens,
    // so pressing one releases the others.
    roundedRadio = new wxRadioButton(shapeParent, wxID_ANY, "Rounded rectangle");
    ellipseRadio = new wxRadioButton(shapeParent, wxID_ANY, "Ellipse          ");
    shapeBox->Add(rectangleRadio, 0, wxALL, 3);
    shapeBox->Add(roundedRadio, 0, wxALL, 3);
    shapeBox->Add(ellipseRadio, 0, wxALL, 3);
    top->Add(shapeBox, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    auto* sizeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Default font size :");
    wxStaticBox* sizeParent = sizeBox->GetStaticBox();
    shapeSizeSpin = AddSizeSpin(sizeParent, sizeBox, "Shape : ");
    clusterSizeSpin = AddSizeSpin(sizeParent, sizeBox, "Cluster : ");
    titleSizeSpin = AddSizeSpin(sizeParent, sizeBox, "Title : ");
    numberSizeSpin = AddSizeSpin(sizeParent, sizeBox, "Numbers : ");
    top->Add(sizeBox, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);

    // The standard sizer creates its buttons itself, so the OK button has to be looked up by its
    // identifier afterwards.
    wxStdDialogButtonSizer* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    if (wxWindow* ok = FindWindow(wxID_OK))
        if (auto* okButton = dynamic_cast<wxButton*>(ok))
            okButton->SetDefault();
    // OnOk does not skip the event, so it replaces the OK handling of wxDialog, and the validation
    // and data transfer of that handling do not run.
    Bind(wxEVT_BUTTON, &ParamDlg::OnOk, this, wxID_OK);

    SetSizerAndFit(top);
    WidenToTitle(this);
    Centre(wxBOTH);
}

// Copies only from defaults to the controls, so calling it again discards whatever the user has
// changed in them since.
void ParamDlg::ShowValues()
{
    shapeColourPicker->SetColour(defaults.shapeColour);
    clusterColourPicker->SetColour(defaults.clusterColour);
    textColourPicker->SetColour(defaults.textColour);
    lineColourPicker->SetColour(defaults.lineColour);
    shapeSizeSpin->SetValue(defaults.shapeFontSize);
    clusterSizeSpin->SetValue(defaults.clusterFontSize);
    titleSizeSpin->SetValue(defaults.titleFontSize);
    numberSizeSpin->SetValue(defaults.numberFontSize);
    // A radio group always shows one button pressed here, so an unknown style shows the first.
    switch (static_cast<ClusterOutline>(defaults.clusterShape)) {
    case ClusterOutline::Rounded:
        roundedRadio->SetValue(true);
        break;
    case ClusterOutline::Rectangle:
        rectangleRadio->SetValue(true);
        break;
    case ClusterOutline::Ellipse:
        ellipseRadio->SetValue(true);
        break;
    }
}

// Cancel does not come here, so defaults then still holds what the caller put in.
void ParamDlg::OnOk(wxCommandEvent&)
{
    defaults.shapeColour = shapeColourPicker->GetColour();
    defaults.clusterColour = clusterColourPicker->GetColour();
    defaults.textColour = textColourPicker->GetColour();
    defaults.lineColour = lineColourPicker->GetColour();
    // Each size is judged alone with its own old value as the fallback: a bad entry in one field
    // neither blocks the dialog nor affects the other three.
    defaults.shapeFontSize = FontSizeFrom(shapeSizeSpin, defaults.shapeFontSize);
    defaults.clusterFontSize = FontSizeFrom(clusterSizeSpin, defaults.clusterFontSize);
    defaults.titleFontSize = FontSizeFrom(titleSizeSpin, defaults.titleFontSize);
    defaults.numberFontSize = FontSizeFrom(numberSizeSpin, defaults.numberFontSize);
    // Exactly one style is written, from the pressed button. If no button reported itself pressed,
    // the old style would stay. A style that ShowValues did not recognise is replaced here by that
    // of the pressed button.
    if (rectangleRadio->GetValue())
        defaults.clusterShape = StyleNumber(ClusterOutline::Rectangle);
    else if (roundedRadio->GetValue())
        defaults.clusterShape = StyleNumber(ClusterOutline::Rounded);
    else if (ellipseRadio->GetValue())
        defaults.clusterShape = StyleNumber(ClusterOutline::Ellipse);
    // EndDialog rather than EndModal: it also ends a dialog that a test drives without a modal
    // loop.
    EndDialog(wxID_OK);
}
