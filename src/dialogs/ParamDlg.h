// ParamDlg: the "Default parameters" dialog, where the user sets the colours, the cluster shape
// and the font sizes that new shapes and new models start with. It edits working copies; the
// main window takes them over only when the dialog ends with OK.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

class wxColourPickerCtrl;
class wxRadioButton;
class wxSpinCtrl;

class ParamDlg : public wxDialog {
public:
    explicit ParamDlg(wxWindow* parent);

    // Shows the working colours on the pickers and selects the radio button of
    // defaultClusterShape (2 rounded rectangle, 3 rectangle, 4 ellipse).
    void ShowValues();

    wxColour shapeColour;
    wxColour clusterColour;
    wxColour textColour;
    wxColour lineColour;
    int defaultClusterShape = 2;

    wxColourPickerCtrl* shapeColourPicker = nullptr;
    wxColourPickerCtrl* clusterColourPicker = nullptr;
    wxColourPickerCtrl* textColourPicker = nullptr;
    wxColourPickerCtrl* lineColourPicker = nullptr;
    wxRadioButton* rectangleRadio = nullptr;
    wxRadioButton* roundedRadio = nullptr;
    wxRadioButton* ellipseRadio = nullptr;
    wxSpinCtrl* shapeSizeSpin = nullptr;
    wxSpinCtrl* clusterSizeSpin = nullptr;
    wxSpinCtrl* titleSizeSpin = nullptr;
    wxSpinCtrl* numberSizeSpin = nullptr;

private:
    void OnOk(wxCommandEvent& event);
};
