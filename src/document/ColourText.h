// Colours as text, the way configuration and model files store them: a lower-case name from the
// toolkit's colour database when the colour has one, otherwise rgb(R, G, B).
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

wxString ColourToText(const wxColour& colour);

// Reads a name, rgb(R, G, B) or #RRGGBB. Names are looked up in the same database that wrote
// them: GTK's own parser knows other colours under some of these names ("medium orchid" is a
// different purple there), and a colour must come back as it was saved.
// Returns false, leaving colour as it was, when the text is not a colour.
bool ColourFromText(const wxString& text, wxColour& colour);
