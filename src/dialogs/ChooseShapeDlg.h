// ChooseShapeDlg: asks which kind of shape the lines of an imported text file become.
#pragma once

#include <wx/dialog.h>

#include "dialogs/ShapeChoiceRadios.h"

class ChooseShapeDlg : public wxDialog {
public:
    ChooseShapeDlg(wxWindow* parent, const wxString& title);

    // The number (1 to 5) of the kind chosen with "Ok"; left as it was by "Cancel".
    int shapeChoice = 1;
    ShapeRadios radios{};

private:
    void OnOk(wxCommandEvent& event);
};
