/*
 * Works out where the settings live and opens a wxFileConfig over a per-user file and a system one
 * at the same relative path; the user's value normally wins over the system's.
 */
#include "app/ConfigStore.h"

#include <memory>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include "app/XdgPaths.h"

namespace {

wxString Relative()
{
    const wxString vendor = wxTheApp ? wxTheApp->GetVendorName() : wxString("VorlentSoft");
    const wxString app = wxTheApp ? wxTheApp->GetAppName() : wxString("Vorlent");
    return vendor + "/" + app + ".conf";
}

} // namespace

wxString ConfigStoreFile()
{
    return XdgConfigHome() + "/" + Relative();
}

wxConfigBase* CreateConfigStore()
{
    const wxString local = ConfigStoreFile();
    // Mode 0700 keeps a newly made folder private to the user; missing parents are made too.
    wxFileName::Mkdir(wxFileName(local).GetPath(), 0700, wxPATH_MKDIR_FULL);
    const wxString global = XdgSystemConfigDir() + "/" + Relative();
    auto* config = new wxFileConfig(wxEmptyString, wxEmptyString, local, global,
                                    wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // Colour texts contain commas and blanks; keep them as written.
    config->SetExpandEnvVars(false);
    return config;
}

wxString ReadUpdateServer()
{
    std::unique_ptr<wxConfigBase> config(CreateConfigStore());
    // A missing key and one holding only blanks both come out as an empty string.
    return config->Read(kUpdateServerKey, wxString()).Trim(true).Trim(false);
}
