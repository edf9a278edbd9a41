// The whole model drawn small, as the overview beside the canvases shows it: where its picture
// puts the model, what it draws, and a fingerprint of what it draws, so that a window redraws
// the picture only when the model shows something new.
#pragma once

#include <chrono>
#include <cstdint>

#include <wx/gdicmn.h>

class Model;
class wxDC;

// How the model's box maps onto a picture of a given size: scaled to fit whole, centred.
struct OverviewLayout {
    // The part of the model shown, in model coordinates; empty for an empty model.
    wxRect area;
    double scale = 1;
    // The picture point of the area's top-left corner.
    wxRealPoint offset;

    wxPoint ToPicture(const wxPoint& modelPt) const;
    wxRect ToPicture(const wxRect& modelRect) const;
    wxPoint ToModel(const wxPoint& picturePt) const;
};

// The box around every element of the model, with a margin of a few model pixels (a twentieth of
// its size) so that the outermost elements do not touch the picture's edge.
wxRect OverviewArea(const Model& model);
OverviewLayout LayOutOverview(const wxRect& area, const wxSize& pictureSize);

// Draws the model onto dc as the layout places it, through the model's one drawing function at
// the level of detail of a map: each element as its silhouette (ModelDrawOptions). The caller
// has cleared dc.
void DrawOverview(const Model& model, wxDC& dc, const OverviewLayout& layout);
// The same a slice at a time, as DrawModelUntil draws: true once done, otherwise next is where
// the next slice goes on.
bool DrawOverviewUntil(const Model& model, wxDC& dc, const OverviewLayout& layout, size_t& next,
                       std::chrono::steady_clock::time_point until);

// A number that changes whenever what DrawOverview draws changes: every element's place, size,
// colours and visibility, and the model's fill style.
std::uint64_t OverviewFingerprint(const Model& model);
