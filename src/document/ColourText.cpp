/*
 * Converts colours to text and back, trying the colour database before the general parser.
 */
#include "document/ColourText.h"

#include <wx/gdicmn.h>

wxString ColourToText(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
}

bool ColourFromText(const wxString& text, wxColour& colour)
{
    const wxString trimmed = wxString(text).Trim().Trim(false);
    // Text starting with # or rgb cannot be a name and goes straight to the parser.
    if (!trimmed.empty() && trimmed[0] != '#' && !trimmed.Lower().StartsWith("rgb")) {
        const wxColour named = wxTheColourDatabase->Find(trimmed);
        if (named.IsOk()) {
            colour = named;
            return true;
        }
    }
    wxColour parsed;
    if (!parsed.Set(trimmed))
        return false;
    colour = parsed;
    return true;
}
