// Menu items whose text after the tab names keys the toolkit cannot bind ("NUMPAD \"+\""): the
// keys are handled elsewhere, and the menu only shows their names where an accelerator stands.
#pragma once

#include <wx/string.h>

class wxMenu;
class wxMenuItem;

// Appends an item whose label holds such a hint after its tab. The toolkit would read the hint
// as an accelerator (binding the quote key to every such item), and GTK shows only the
// accelerators it binds; so the item is made without the hint and the hint is shown beside
// the text, in the accelerators' place.
wxMenuItem* AppendWithKeyHint(wxMenu* menu, int id, const wxString& label);
