// What the properties dialog changes on one element, apart from the dialog itself, so that the
// change can be made (and tested) without a window.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

class Shape;
class VorlentCanvas;

struct ShapeProperties {
    wxColour shapeColour;
    wxColour textColour;
    wxString idea;
    // Stored as the file link, whatever it names.
    wxString link;
    wxString note;
    // Under 1 (or over 100) keeps each shape's size as it is.
    int fontSize = 0;
    int numberFontSize = 0;
    // Fill colour to every top-level shape and cluster member (the clusters keep theirs).
    bool colourToAll = false;
    // Font size to every top-level shape and member but the free titles.
    bool fontSizeToAll = false;
};

// Gives element the properties, as one undo step together with the spreads to the whole model.
// True when anything changed, which then marks the model modified.
bool ApplyShapeProperties(VorlentCanvas& canvas, Shape* element, const ShapeProperties& p);
