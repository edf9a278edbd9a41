// Per-user folders of the XDG base directory layout, read from the environment each time so
// that a changed HOME (as in tests) is honoured.
#pragma once

#include <wx/string.h>

wxString XdgConfigHome();
wxString XdgDataHome();
// The first folder of XDG_CONFIG_DIRS, where machine-wide defaults live.
wxString XdgSystemConfigDir();
