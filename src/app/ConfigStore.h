// The per-user configuration store: an INI-style file in the XDG configuration folder under the
// vendor and application names, with the same path under the system folder as a read-only
// fallback.
#pragma once

#include <wx/string.h>

class wxConfigBase;

wxString ConfigStoreFile();
// A new store object; the caller owns it. Writing creates the folder when it is missing.
wxConfigBase* CreateConfigStore();
