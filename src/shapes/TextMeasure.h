// Measuring a text through the toolkit lays it out afresh every time, and costs more than
// drawing the shape it sits in. Every paint measures the same texts in the same fonts at the same
// scale again, so the answers are kept here and given back unchanged; the pictures stay exactly
// what the toolkit's own calls would have drawn.
#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;
class wxColour;
class wxFont;
class wxGraphicsContext;

// dc.GetTextExtent(text) in dc's current font and scale.
wxSize MeasuredTextExtent(wxDC& dc, const wxString& text);

// gc->GetTextExtent(text) where gc, which draws on dc, has font selected.
void MeasuredTextExtent(wxDC& dc, wxGraphicsContext* gc, const wxFont& font, const wxString& text,
                        double* width, double* height);

// dc.DrawText(text, x, y) for one line, the same glyphs in the same place.
void DrawTextLine(wxDC& dc, const wxString& text, wxCoord x, wxCoord y);

// dc.DrawLabel(text, wxNullBitmap, rect, wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL),
// placing the lines as it does, from kept measurements.
void DrawCentredLabel(wxDC& dc, const wxString& text, const wxRect& rect);

// gc->SetFont(font, colour). Making the toolkit's font asks the window's display for its
// resolution, a round trip to the X server every time; while a FontReuse lives, each font is made
// once per context and used again.
void SelectFont(wxGraphicsContext* gc, const wxFont& font, const wxColour& colour);

// Lives for one drawing of the model: a picture's context has another resolution than the
// window's, so fonts are never kept from one drawing to the next.
class FontReuse {
public:
    FontReuse();
    ~FontReuse();
    FontReuse(const FontReuse&) = delete;
    FontReuse& operator=(const FontReuse&) = delete;
};

// How many answers are kept; they are dropped together past a bound, so that a long session of
// zooming through many scales does not hoard them.
size_t MeasuredTextCount();
void ForgetMeasuredText();
