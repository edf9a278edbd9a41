// CanvasModel: the part of a canvas that its elements and the model files work with: the element
// lists, the selection, the numbering, the view options the elements draw by, the defaults a new
// element takes, and the few operations an element needs of the canvas that owns it.
// VorlentCanvas is one (it derives from this), so its fields keep their names everywhere; code
// that needs only these includes this header, and a field added to the window does not rebuild
// the shapes and the model files.
#pragma once

#include <list>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class Shape;
class Cluster;
class Arrow;
class VorlentCanvas;

class CanvasModel {
public:
    virtual ~CanvasModel() = default;

    // --- The lifecycle of elements: every creator and destroyer goes through these. ---

    // A new element of the kind an ObjName names ("RECTANGLE" with style 0 or 2, "HEX",
    // "FLATHEX", "CIRCLE", "TITLE", "LINE", "CLUSTER" with its outline style), centred on pt (a
    // title starts at pt, a line is the point pt), belonging to this canvas and carrying its
    // defaults. It has no number and is in no list yet. Null for "ARROW" (AddArrow makes those)
    // and for an unknown kind.
    virtual Shape* MakeElement(const wxString& kind, const wxPoint& pt, int style = 0) = 0;
    // Puts an element of this canvas (made or adopted) into the list its kind belongs to.
    virtual void AppendElement(Shape* element) = 0;
    // An arrow of this canvas from tail to head, attached to both and appended.
    virtual Arrow* AddArrow(Shape* tail, Shape* head, int arrowStyle) = 0;
    // Called by an element as it is destroyed, so that no pointer to it stays behind.
    virtual void ForgetElement(Shape* element) = 0;
    // Takes an arrow out of the model and destroys it. Records no undo state.
    virtual void DeleteArrow(Arrow* arrow) = 0;
    // A length in device-independent pixels in this canvas's pixels.
    virtual int DipToPixels(int n) const = 0;
    // The width and colour a new line takes: the main window's, which the ribbon changes while
    // models are open.
    virtual int LineWidth() const = 0;
    virtual wxColour LineColour() const = 0;

    std::list<Shape*> shapes;
    std::list<Cluster*> clusters;
    std::list<Arrow*> arrows;
    std::vector<Shape*> selection;
    int lastNumber = 0;
    bool modified = false;
    // Top-level shapes are drawn over the clusters (true) or under them.
    bool shapesOnTop = false;

    // How the model is drawn.
    double zoom = 1.0;
    bool solidColour = false;
    bool showIcons = true;
    bool showNumbers = false;

    // What new elements of this model take.
    wxColour shapeColour = wxColour(0, 255, 255);
    wxColour clusterColour = wxColour(147, 112, 219);
    wxColour textColour = *wxBLACK;
    int shapeFontSize = 12;
    int clusterFontSize = 16;
    int titleFontSize = 18;
    int numberFontSize = 12;
};

// The model side of a canvas, for code that holds the canvas pointer of an element; null for
// null.
CanvasModel* ModelOf(VorlentCanvas* canvas);
const CanvasModel* ModelOf(const VorlentCanvas* canvas);
