// PropertyDlg: edits, in one place, the colours, idea, link, note and font sizes of one element,
// and offers to spread the fill colour or the font size to the whole model. It only reads the
// element; the canvas applies what the dialog gathered when it ends with OK.
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>

class Shape;
class wxCheckBox;
class wxColourPickerCtrl;
class wxSpinCtrl;
class wxTextCtrl;

class PropertyDlg : public wxDialog {
public:
    static constexpr int kFontSizeId = 6062;

    PropertyDlg(wxWindow* parent, Shape* element);

    // A font size typed into one of the spin controls: its text read as a decimal number (the
    // digits it starts with). The toolkit cannot draw with a size under 1, and the controls go to
    // 100 only, so anything else keeps previous.
    static int FontSizeFromText(const wxString& text, int previous);

    Shape* element = nullptr;
    wxColour shapeColour;
    wxColour textColour;
    wxString idea;
    wxString note;
    wxString link;

    wxColourPickerCtrl* shapeColourPicker = nullptr;
    wxColourPickerCtrl* textColourPicker = nullptr;
    wxCheckBox* applyColourBox = nullptr;
    wxTextCtrl* ideaText = nullptr;
    wxTextCtrl* linkText = nullptr;
    wxTextCtrl* noteText = nullptr;
    wxSpinCtrl* fontSizeSpin = nullptr;
    wxSpinCtrl* numberSizeSpin = nullptr;
    wxCheckBox* applyFontBox = nullptr;

private:
    void OnOk(wxCommandEvent& event);
};
