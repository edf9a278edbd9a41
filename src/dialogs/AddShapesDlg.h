// AddShapesDlg: asks how many shapes of each kind a new model starts with.
#pragma once

#include <array>

#include <wx/dialog.h>

class wxSpinCtrl;

class AddShapesDlg : public wxDialog {
public:
    explicit AddShapesDlg(wxWindow* parent);

    // The counts in the order of the shape choice: pointy hexagons, flat hexagons, rectangles,
    // rounded rectangles, circles.
    std::array<int, 5> Counts() const;

    std::array<wxSpinCtrl*, 5> spins{};
};
