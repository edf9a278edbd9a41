/*
 * Builds the path of the per-user settings file, opens a store on it backed by a system-wide file,
 * and moves the defaults for new models between that store and a struct. The update server is read
 * through a store opened just for that call, while the defaults go through a store the caller
 * passes in.
 */
#include "system/ConfigStore.h"

#include <memory>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include "document/ColourText.h"
#include "model/ModelDefaults.h"
#include "system/XdgPaths.h"

namespace {

// The part of the path that the user's and the system's file share, so the two always differ only
// in their folder. Fixed names stand in when no application object exists yet.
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
    // With the full flag, missing parent folders are made too; mode 0700 keeps new ones to the
    // user alone.
    wxFileName::Mkdir(wxFileName(local).GetPath(), 0700, wxPATH_MKDIR_FULL);
    const wxString global = XdgSystemConfigDir() + "/" + Relative();
    // An entry in the local file wins over the same entry in the global one, and writes go to the
    // local file.
    auto* config = new wxFileConfig(wxEmptyString, wxEmptyString, local, global,
                                    wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // Colour texts contain commas and blanks; keep them as written.
    config->SetExpandEnvVars(false);
    return config;
}

wxString ReadUpdateServer()
{
    std::unique_ptr<wxConfigBase> config(CreateConfigStore());
    // Blanks are trimmed from both ends, so a value of blanks alone counts as empty, like a
    // missing one.
    return config->Read(kUpdateServerKey, wxString()).Trim(true).Trim(false);
}

namespace {

void ReadColour(wxConfigBase* store, const char* key, wxColour& field)
{
    wxString text;
    store->Read(key, &text, wxEmptyString);
    // A text that is no colour leaves the colour as the conversion left it.
    if (!text.empty())
        ColourFromText(text, field);
}

// A missing entry, or one that is not a number, gives builtIn.
int ReadInt(wxConfigBase* store, const char* key, int builtIn)
{
    return static_cast<int>(store->ReadLong(key, builtIn));
}

} // namespace

ModelDefaults ReadModelDefaults(wxConfigBase* store)
{
    ModelDefaults d;
    // The keys have no leading slash, so they are looked up in the store's current group.
    ReadColour(store, "shapefillcolor", d.shapeColour);
    ReadColour(store, "clusterfillcolor", d.clusterColour);
    ReadColour(store, "textcolor", d.textColour);
    ReadColour(store, "linecolor", d.lineColour);
    d.clusterShape = ReadInt(store, "clustershape", d.clusterShape);
    // A hand-edited file may say anything; the sizes are held to what the dialog offers.
    d.shapeFontSize = ClampFontSize(ReadInt(store, "shapefontsize", d.shapeFontSize));
    d.clusterFontSize = ClampFontSize(ReadInt(store, "clusterfontsize", d.clusterFontSize));
    d.titleFontSize = ClampFontSize(ReadInt(store, "titlefontsize", d.titleFontSize));
    d.numberFontSize = ClampFontSize(ReadInt(store, "numberfontsize", d.numberFontSize));
    d.lineWidth = ReadInt(store, "linewidth", d.lineWidth);
    return d;
}

// The keys must match those in ReadModelDefaults. Values equal to the built-in ones are written
// too, and from then on hide the system file's.
void WriteModelDefaults(wxConfigBase* store, const ModelDefaults& d)
{
    store->Write("shapefillcolor", ColourToText(d.shapeColour));
    store->Write("clusterfillcolor", ColourToText(d.clusterColour));
    store->Write("textcolor", ColourToText(d.textColour));
    store->Write("linecolor", ColourToText(d.lineColour));
    store->Write("clustershape", static_cast<long>(d.clusterShape));
    store->Write("shapefontsize", static_cast<long>(d.shapeFontSize));
    store->Write("clusterfontsize", static_cast<long>(d.clusterFontSize));
    store->Write("titlefontsize", static_cast<long>(d.titleFontSize));
    store->Write("numberfontsize", static_cast<long>(d.numberFontSize));
    store->Write("linewidth", static_cast<long>(d.lineWidth));
}
