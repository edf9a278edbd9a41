/*
 * Builds the group of picture and radio button pairs and translates between buttons and shape
 * numbers. Array positions run from 0 and shape numbers from 1, so each function here shifts by
 * one.
 */
#include "dialogs/ShapeChoiceRadios.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "res/Pictures.h"

const char* ShapeChoicePicture(int shapeChoice)
{
    static const char* const pictures[] = {"ribbon-6002", "ribbon-6003", "ribbon-6001",
                                           "ribbon-6004", "ribbon-6000"};
    // Number 3 picks index 2, "ribbon-6001"; a number out of range, such as 0 or 9, counts as 1.
    return pictures[(shapeChoice >= 1 && shapeChoice <= 5 ? shapeChoice : 1) - 1];
}

ShapeRadios AddShapeChoiceRadios(wxWindow* parent, wxFlexGridSizer* grid)
{
    ShapeRadios radios{};
    for (int i = 0; i < 5; ++i) {
        auto* picture = new wxStaticBitmap(
            parent, wxID_ANY, PictureBundle(ShapeChoicePicture(i + 1), wxSize(32, 32)));
        grid->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Only the first button opens a group, so the other four belong to it.
        radios[i] = new wxRadioButton(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        grid->Add(radios[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    radios[0]->SetValue(true);
    return radios;
}

int CheckedShapeChoice(const ShapeRadios& radios)
{
    // Null entries are skipped, so an array not yet filled also gives 1.
    for (size_t i = 0; i < radios.size(); ++i)
        if (radios[i] && radios[i]->GetValue())
            return static_cast<int>(i) + 1;
    return 1;
}
