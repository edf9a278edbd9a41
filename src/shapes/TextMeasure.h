// Measuring a text through the toolkit lays it out afresh every time, and costs more than
// drawing the shape it sits in. Every paint measures the same texts in the same fonts at the same
// scale again, so the answers are kept here and given back unchanged; the pictures stay exactly
// what the toolkit's own calls would have drawn.
#pragma once

#include <memory>
#include <vector>

#include <wx/defs.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/string.h>

class wxDC;
class wxColour;
class wxGraphicsContext;

// What of a text the toolkit is given to lay out: a line with more tabs than Pango lays out in
// reasonable time has them turned into spaces, to the next of every eighth column, and no line
// is longer than can ever be seen. Pango's time for a line grows with the square of its tabs:
// 100,000 tabs took minutes.
constexpr size_t kMaxLaidOutTabs = 32;
constexpr size_t kMaxShownLine = 10000;
wxString TextToShow(const wxString& text);

// dc.GetTextExtent(text) in dc's current font and scale.
wxSize MeasuredTextExtent(wxDC& dc, const wxString& text);

// dc.GetMultiLineTextExtent(text, width, height, lineHeight) in dc's current font and scale.
void MeasuredMultiLineExtent(wxDC& dc, const wxString& text, wxCoord* width, wxCoord* height,
                             wxCoord* lineHeight = nullptr);

// gc->GetTextExtent(text) in font, where gc draws on dc.
void MeasuredTextExtent(wxDC& dc, wxGraphicsContext* gc, const wxFont& font, const wxString& text,
                        double* width, double* height);

// dc.DrawText(text, x, y) for one line, the same glyphs in the same place.
void DrawTextLine(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);

// Draws text in font and colour through gc (which draws on dc), turned by angle about origin,
// at (x, y) in the turned frame: what PushState, Translate, Rotate, DrawText and PopState
// would draw, laid out once instead of at every paint and for every angle.
void DrawTurnedText(wxDC& dc, wxGraphicsContext* gc, const wxFont& font, const wxColour& colour,
                    const wxString& text, const wxPoint2DDouble& origin, double angle, double x,
                    double y);

// Far out, where the picture need not be the one drawn with every detail, texts are laid out
// once under one scale for every zoom and drawn scaled: each zoom step would otherwise lay out
// every text it shows anew. The glyphs are still drawn at the size of the zoom; only their
// places follow the one scale, within a pixel. Texts drawn or measured under a
// scale below `scale` are laid out so; 0, as until a drawing says otherwise, turns it off.
void SetOneScaleTextBelow(double scale);
double OneScaleTextBelow();

// How many texts have been laid out for drawing since the program started.
size_t LaidOutTextCount();
// How many of those were lines shaped without a layout of their own.
size_t ShapedTextCount();
// How many laid-out texts are kept for drawing.
size_t KeptLayoutCount();
// How many times the text font map was told to start afresh, after many zooms.
int FontCacheResets();

// dc.DrawLabel(text, wxNullBitmap, rect, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL),
// placing the lines as it does, from kept measurements.
void DrawCentredLabel(wxDC& dc, const wxString& text, const wxRect& rect);

// How many texts are kept, measured or laid out; each kind is dropped together past a bound, so
// that a long session of zooming through many scales does not hoard them. Forgetting drops all.
size_t MeasuredTextCount();
void ForgetMeasuredText();

// A surface nothing is ever seen on, whose texts are laid out exactly as on the screen it
// follows. A view about to be painted (the next steps of a zoom) can have its texts laid out
// on it beforehand, while the screen is idle; the paint then finds them ready. Nothing else of
// a drawing on it is kept.
class TextLayoutSurface {
public:
    TextLayoutSurface();
    ~TextLayoutSurface();
    TextLayoutSurface(const TextLayoutSurface&) = delete;
    TextLayoutSurface& operator=(const TextLayoutSurface&) = delete;

    // Takes after the surface dc paints on: its kind, density and font options. Cheap when
    // they have not changed since the last call; a context without cairo is ignored.
    void Follow(wxDC& dc);
    bool IsReady() const;
    // A context on the surface that draws nothing, with no origin or scale yet; null until
    // the surface has followed a paint.
    std::unique_ptr<wxDC> NewDC() const;

private:
    struct Native;
    std::unique_ptr<Native> native;
};

// The font every element starts from before it takes its own size and weight: the sans-serif
// family at 10 points, the same on every desktop, so that a model is laid out alike in any
// window and in a batch run that has no desktop to ask.
wxFont ElementBaseFont();
// The base font at a point size (at least 1) and weight. Every element draws and measures with
// these: one copy of each is kept and shared, so that a model's elements do not each hold a font
// of their own, and texts measured far more often than fonts change need no font made for them.
const wxFont& ElementFont(int pointSize, bool bold);
// Gives font (an element's) the point size, sharing the kept copy instead of changing the font
// in place, which would give the element a font of its own.
void SetElementFontSize(wxFont& font, int pointSize);

// Has the font system read its configuration and font lists on a thread of its own, while the
// caller goes on (reading a model); the first text measured waits only for what is left.
void StartFontLookup();

// A graphics context that only measures text: on a small cairo image surface, so that it needs
// no display (the toolkit's own measuring context draws on the screen's root window). The caller
// owns it.
wxGraphicsContext* NewMeasuringContext();

// One context, shared by every element, on which texts are measured outside any drawing: a
// cairo image surface, which needs no display and measures exactly as the screen's memory
// contexts do.
wxDC& MeasuringDC();

// Texts a drawing is about to measure on MeasuringDC, laid out ahead on a thread of their own
// while the drawing goes on: a measurement of one of them finds its size ready instead of laying
// it out. The thread has Pango objects of its own (a font map, a context, the same font options
// and resolution) and hands back sizes only, never layouts, so that nothing of Pango's is shared
// between the threads; a text it has not come to yet is laid out by the caller as ever. One at a
// time; it ends (and waits for its thread) when destroyed.
class TextsLaidOutAhead {
public:
    struct Text {
        wxString text;
        wxFont font;
    };
    // No texts yet: they are given with Add as they become known (a model being read), and the
    // thread lays each out as soon as it has it.
    TextsLaidOutAhead();
    // These texts and no others.
    explicit TextsLaidOutAhead(const std::vector<Text>& texts);
    ~TextsLaidOutAhead();
    TextsLaidOutAhead(const TextsLaidOutAhead&) = delete;
    TextsLaidOutAhead& operator=(const TextsLaidOutAhead&) = delete;

    // One more text, in the order the drawing will measure them; on the caller's thread only.
    void Add(const wxString& text, const wxFont& font);
    // No more texts will come.
    void Close();
    // Closes, and waits until the thread has been through every text: each one not taken
    // meanwhile is then ready.
    void Wait();

    struct Work;

private:
    std::unique_ptr<Work> work;
};

// gc->GetTextExtent(text) in font, with the descent of its first line, where gc is a context
// made by NewMeasuringContext: what a drawing that keeps its texts as text (a vector picture)
// places them by. Answered from the layouts MeasuringDC keeps, so that a text measured for the
// model's layout is not laid out again to be placed.
void MeasureUnscaledText(const wxFont& font, const wxString& text, double* width, double* height,
                         double* descent);
