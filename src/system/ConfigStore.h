// The per-user configuration store: an INI-style file in the XDG configuration folder under the
// vendor and application names, with the same path under the system folder as a read-only
// fallback.
#pragma once

#include <wx/string.h>

class wxConfigBase;
struct ModelDefaults;

wxString ConfigStoreFile();
// A new store object; the caller owns it. Writing creates the folder when it is missing.
wxConfigBase* CreateConfigStore();

// The host (and port) of the server that answers the update check and serves the online help
// pages. Empty by default: then there is no update check and the help pages are our own.
inline const char* kUpdateServerKey = "updateserver";
wxString ReadUpdateServer();

// The group that keeps the File menu's recent models, as "file1" (the newest) to "file9".
inline const char* kRecentModelsGroup = "/RecentModels";

// Whether the main window shows the overview of the model in front.
inline const char* kOverviewShownKey = "overview";

// The defaults new models start with: the built-in values, each replaced by the store's where it
// has one ("shapefillcolor", "clusterfillcolor", "textcolor", "linecolor", "clustershape", the four
// font sizes, "linewidth").
ModelDefaults ReadModelDefaults(wxConfigBase* store);
// Writes all ten; the caller flushes.
void WriteModelDefaults(wxConfigBase* store, const ModelDefaults& defaults);
