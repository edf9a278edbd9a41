// Measuring a text through the toolkit lays it out afresh every time, and costs more than
// drawing the shape it sits in. Every paint measures the same texts in the same fonts at the same
// scale again, so the answers are kept here and given back unchanged; the pictures stay exactly
// what the toolkit's own calls would have drawn.
#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/string.h>

class wxDC;
class wxColour;
class wxFont;
class wxGraphicsContext;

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
