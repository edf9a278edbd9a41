#include "system/XdgPaths.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// The variable when it holds an absolute path (the XDG rule), else HOME plus the fallback.
wxString FromEnv(const char* var, const char* fallback)
{
    wxString value;
    if (wxGetEnv(var, &value) && wxIsAbsolutePath(value))
        return value;
    return wxGetHomeDir() + "/" + fallback;
}

} // namespace

wxString XdgConfigHome()
{
    return FromEnv("XDG_CONFIG_HOME", ".config");
}

wxString XdgDataHome()
{
    return FromEnv("XDG_DATA_HOME", ".local/share");
}

wxString XdgSystemConfigDir()
{
    wxString dirs;
    if (wxGetEnv("XDG_CONFIG_DIRS", &dirs)) {
        const wxString first = dirs.BeforeFirst(':');
        if (wxIsAbsolutePath(first))
            return first;
    }
    return "/etc/xdg";
}
