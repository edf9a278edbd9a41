// The five shape pictures, each beside its radio button, that the shape-choice dialogs share.
// The buttons are numbered as the text import numbers its kinds (1 pointy hexagon to 5 circle).
#pragma once

#include <array>

class wxFlexGridSizer;
class wxRadioButton;
class wxWindow;

using ShapeRadios = std::array<wxRadioButton*, 5>;

// Adds the pairs to a two-column grid and checks the first button.
ShapeRadios AddShapeChoiceRadios(wxWindow* parent, wxFlexGridSizer* grid);

// The number (1 to 5) of the checked button, or 1 when none is.
int CheckedShapeChoice(const ShapeRadios& radios);

// The picture of a shape kind, by its number (1 to 5), as the ribbon shows it.
const char* ShapeChoicePicture(int shapeChoice);
