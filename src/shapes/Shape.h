// Shape: the record every element of a model shares (rectangles, hexagons, circles, titles,
// lines, arrows and clusters), with the rectangle family's own geometry and drawing.
// The kind of an element is its Kind(), set by its constructor, never its class.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/region.h>
#include <wx/string.h>

#include "shapes/ElementKind.h"
#include "shapes/Segment.h"

class wxDC;
class wxGraphicsContext;
class XmlElement;
class XmlWriter;
class wxWindow;
class Arrow;
class Cluster;
class Model;
class BodyLook;
struct ModelDefaults;

// Converts a device-independent length for the model window (or the screen without one).
int DipToPixels(int n, const Model* model);

class Shape;
// Destroys an element that its caller owns and has taken out of every list, unless it is being
// destroyed already (elements that point at each other may reach it twice).
void DestroyOwned(Shape* element);

class Shape : public wxObject {
public:
    Shape(const wxPoint& pos, int style, Model* model);
    Shape(const Shape& other) = default;
    Shape& operator=(const Shape&) = delete;
    ~Shape() override;

    virtual Shape* Clone();
    virtual wxRect* GetBoundingRect();
    virtual bool Resize(int base);
    virtual wxRegion GetRegion();
    virtual wxPoint GetCentre();
    virtual int GetRadius();
    virtual void Save(XmlWriter& out);
    virtual void Load(const XmlElement& node);
    virtual void LayoutText();
    virtual bool HitTest(const wxPoint& pt);
    virtual bool IntersectOutline(const Segment& seg, wxPoint& out);
    virtual void Draw(wxDC& dc, wxGraphicsContext* gc);
    // The fill and the outline, in the model's coordinates.
    virtual void DrawBody(wxGraphicsContext* gc);
    // The box the body is drawn in, and what its pixels depend on besides its colours, told
    // relative to that box.
    virtual wxRect BodyExtent() const { return rect; }
    virtual void DescribeBody(BodyLook& look, const wxRect& extent) const;
    // For a surface nobody sees: lays out every text Draw would lay out, with the same calls,
    // and draws as little else as it can. A kind whose texts are not all of its decorations
    // draws itself whole.
    virtual void LayOutTexts(wxDC& dc, wxGraphicsContext* gc);
    virtual void DrawOnDC(wxDC& dc);
    virtual void DrawText(wxDC& dc);
    virtual void DrawNumber(wxDC& dc);
    virtual void DrawTextOnDC(wxDC& dc);
    virtual wxString WrapText(wxDC& dc, const wxString& text, int width);
    virtual void DrawLinkIcon(wxDC& dc);
    virtual void DrawNoteIcon(wxDC& dc);
    virtual void MoveBy(const wxPoint& delta);
    virtual void InitDefaults();
    // Makes a copy (a clone) the element of owner, or of no model for null: it keeps no
    // arrows (whoever copies arrows attaches them again), is not being deleted and shows no
    // note pop-up. A cluster's members come with it.
    virtual void Adopt(Model* owner);

    ElementKind Kind() const { return kind; }
    // What style means for a plain Shape; any other kind reads its style through its own class.
    RectangleStyle RectStyle() const { return static_cast<RectangleStyle>(style); }
    bool IsHexagon() const
    {
        return kind == ElementKind::Hexagon || kind == ElementKind::FlatHexagon;
    }

    // The red outline of a selected element, or the plain one.
    void SetSelectedLook(bool on)
    {
        selected = on;
        penWidth = on ? 4 : 1;
    }

    wxSize MeasureText(const wxString& text, int pointSize);

    // Asks the processor for the fields that drawing reads first, a few elements ahead of
    // drawing them: a view of a large model far out draws thousands of elements scattered over
    // memory, and waiting for each in turn took longer than drawing it. Kinds with fields of
    // their own have the first of them just past these.
    void PrefetchForDrawing() const
    {
        __builtin_prefetch(&selected);
        __builtin_prefetch(&rect);
        __builtin_prefetch(&model);
        __builtin_prefetch(&kind);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + sizeof(Shape));
        __builtin_prefetch(reinterpret_cast<const char*>(this) + sizeof(Shape) + 64);
    }

    // Selected and drawn with its selection marks: always on screen, never in a picture.
    bool ShowsSelection() const { return selected && marksShown; }
    static bool SelectionMarksShown() { return marksShown; }
    // Drawing happens on the GUI thread only, hence one switch for the whole program.
    static void ShowSelectionMarks(bool shown) { marksShown = shown; }
    bool HitLinkIcon(const wxPoint& pt);

    // Text whose letters would come out lower than this many pixels on the device drawn on is
    // left out: nobody can read it, and laying it out costs more than the whole shape. Zero
    // draws every text. Like the selection marks, one switch for the whole program.
    static double MinTextPixels() { return minTextPixels; }
    // pixelsPerPoint is the device's, asked once per drawing: a window's context asks the X
    // server for it every time, which cost more than the texts it spared.
    static void SetMinTextPixels(double pixels, double pixelsPerPoint)
    {
        minTextPixels = pixels;
        textPixelsPerPoint = pixelsPerPoint;
    }
    static double TextPixelsPerPoint() { return textPixelsPerPoint; }
    // Whether a text of this point size is too small to draw on dc at its current scale.
    static bool TextTooSmall(const wxDC& dc, int pointSize);
    // Far out, a gradient across a shape a few pixels wide cannot be seen; the shape is filled
    // with the colour the gradient passes through in its middle, at a fraction of the cost, and
    // its hairline outline (unless selected) is left out.
    static bool PlainFills() { return plainFills; }
    static void SetPlainFills(bool plain) { plainFills = plain; }
    // Counts the elements whose box their drawing changed (a free title takes the size of its
    // text when it is laid out): whoever keeps what it worked out from the boxes between paints
    // looks here as well as at the edits it heard of.
    static unsigned long BoxesLaidOut() { return boxesLaidOut; }

    // The two colours of the gradient fill: always white, and the fill at 90 % lightness.
    static wxColour LightColour(const wxColour& c);
    static wxColour DarkColour(const wxColour& c);
    // The colour the gradient passes through in its middle: a plain fill's.
    static wxColour PlainColour(const wxColour& c);

    std::vector<wxPoint> corners;
    std::vector<Arrow*> arrows;
    bool selected = false;
    bool deleting = false;
    bool IsClustered = false;
    bool IsVisible = true;
    bool iconsShown = true;
    bool noteShown = false;
    int style = 0;
    wxColour fillColor;
    wxColour penColor;
    wxColour textColor;
    wxString fileName;
    wxString URL;
    wxRect rect;
    wxRect textRect;
    wxFont font;
    int fontsize = 12;
    int numberfontsize = 12;
    int number = 0;
    Model* model = nullptr;
    Cluster* cluster = nullptr;
    wxPoint anchor;
    unsigned int penWidth = 1;
    wxString text;
    wxString note;

protected:
    ElementKind kind = ElementKind::Rectangle;

    inline static bool marksShown = true;
    inline static double minTextPixels = 0;
    inline static double textPixelsPerPoint = 96.0 / 72.0;
    inline static bool plainFills = false;
    inline static unsigned long boxesLaidOut = 0;

    // What a new element takes: its model's defaults, or the built-in ones for an element of no
    // model (a clone, a clipboard or snapshot copy).
    const ModelDefaults& Defaults() const;
    // The fill and text colours and the font sizes of the defaults.
    void TakeModelDefaults();

    // Deletes or lets go of every arrow attached to this element. A cluster calls it before it
    // deletes its members, so that an arrow between the cluster and a member of its own is gone
    // before the member's destructor can free it behind the cluster's back.
    void ReleaseArrows();

    // Wrapping and measuring text costs more than drawing a shape; a shape redrawn with the same
    // text, width and font gets the answer of the last time.
    struct TextCache {
        wxString text;
        int width = -1;
        int pointSize = -1;
        int weight = -1;
        double scale = 0;
        wxString wrapped;
        wxSize size;
        bool Matches(const wxString& t, int w, int p, int wt, double sc) const
        {
            return width == w && pointSize == p && weight == wt && scale == sc && text == t;
        }
    };
    TextCache measureCache;
    TextCache wrapCache;
    // WrapText with dc's current font, remembered between paints.
    const wxString& WrapForDrawing(wxDC& dc, const wxString& txt, int width);

    // Re-routes every attached arrow after this shape moved; an arrow missing an end hides.
    void RerouteArrows();
    // Brush and pen of the screen outline, shared by every closed kind.
    void SetFillAndPen(wxGraphicsContext* gc);
    // The body, stamped from a copy where one serves, drawn where not.
    void PaintBody(wxGraphicsContext* gc);
    // Text, badge and icons after the outline.
    void DrawDecorations(wxDC& dc);
    bool HasLink() const { return !fileName.empty() || !URL.empty(); }
};
