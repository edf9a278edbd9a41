// ParamDlg: the "Default parameters" dialog, where the user sets the colours, the cluster shape
// and the font sizes that new shapes and new models start with. It edits working copies; the
// main window takes them over only when the dialog ends with OK.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

#include "model/ModelDefaults.h"

class wxColourPickerCtrl;
class wxRadioButton;
class wxSpinCtrl;

class ParamDlg : public wxDialog {
public:
    explicit ParamDlg(wxWindow* parent);

    // Shows the working defaults: the colours on the pickers, the radio button of the cluster
    // shape (2 rounded rectangle, 3 rectangle, 4 ellipse) and the font sizes.
    void ShowValues();

    // The working copy; OK writes the controls back into it (the line width passes through).
    ModelDefaults defaults;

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
