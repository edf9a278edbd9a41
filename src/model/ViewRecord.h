// What drawing a model needs to know of whoever shows it: the zoom, the display switches and
// the density of the screen. A window keeps one and lends it to its model; a model that no
// window shows (a batch run, a test, a picture) is drawn with the plain record: zoom 1, icons
// shown, numbers hidden, one pixel per device-independent pixel.
#pragma once

#include <cmath>

#include <wx/gdicmn.h>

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
