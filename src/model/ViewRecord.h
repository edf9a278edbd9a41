// What drawing a model needs to know of whoever shows it: the zoom, the display switches and
// the density of the screen. A window keeps one and lends it to its model; a model that no
// window shows (a batch run, a test, a picture) is drawn with the plain record: zoom 1, icons
// shown, numbers hidden, one pixel per device-independent pixel.
#pragma once

#include <cmath>

#include <wx/gdicmn.h>

// The zooms a view can have: the zoom commands and the wheel go up to the largest; Zoom to fit
// goes down to the smallest for a large model (and up to the largest for a tiny one). A zoom a
// model file asks for is held to the same range.
constexpr double kMinModelZoom = 0.01;
constexpr double kMaxModelZoom = 10.0;

struct ViewRecord {
    double zoom = 1.0;
    bool showIcons = true;
    bool showNumbers = false;
    // The visible part of the view, in pixels: new elements may be placed anywhere in it.
    wxSize clientSize;
    // Pixels per device-independent pixel.
    double dipScale = 1.0;

    int DipToPixels(int n) const
    {
        return dipScale == 1.0 ? n : static_cast<int>(std::lround(n * dipScale));
    }
};
