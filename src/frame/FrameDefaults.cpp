#include <wx/config.h>

#include "app/ConfigStore.h"
#include "document/ColourText.h"
#include "frame/VorlentFrame.h"

namespace {

void ReadColour(wxConfigBase* config, const char* key, wxColour& field, const wxColour& fallback)
{
    wxString text;
    config->Read(key, &text, wxEmptyString);
    if (!text.empty())
        ColourFromText(text, field);
    else
        field = fallback;
}

} // namespace

wxConfigBase* VorlentFrame::Config()
{
    if (!config)
        config = CreateConfigStore();
    return config;
}

void VorlentFrame::ReadDefaults()
{
    wxConfigBase* c = Config();
    ReadColour(c, "shapefillcolor", shapeColour, wxColour(0, 255, 255));
    ReadColour(c, "clusterfillcolor", clusterColour, wxColour(147, 112, 219));
    ReadColour(c, "textcolor", textColour, *wxBLACK);
    ReadColour(c, "linecolor", lineColour, *wxBLACK);
    defaultClusterShape = c->ReadLong("clustershape", 2);
    shapeFontSize = c->ReadLong("shapefontsize", 12);
    clusterFontSize = c->ReadLong("clusterfontsize", 16);
    titleFontSize = c->ReadLong("titlefontsize", 18);
    numberFontSize = c->ReadLong("numberfontsize", 12);
    defaultLineWidth = c->ReadLong("linewidth", 2);
    autosaveInterval = c->ReadLong("autosaveinterval", 60);
}

void VorlentFrame::WriteDefaults()
{
    wxConfigBase* c = Config();
    c->Write("shapefillcolor", ColourToText(shapeColour));
    c->Write("clusterfillcolor", ColourToText(clusterColour));
    c->Write("textcolor", ColourToText(textColour));
    c->Write("linecolor", ColourToText(lineColour));
    c->Write("clustershape", static_cast<long>(defaultClusterShape));
    c->Write("shapefontsize", static_cast<long>(shapeFontSize));
    c->Write("clusterfontsize", static_cast<long>(clusterFontSize));
    c->Write("titlefontsize", static_cast<long>(titleFontSize));
    c->Write("numberfontsize", static_cast<long>(numberFontSize));
    c->Write("linewidth", static_cast<long>(defaultLineWidth));
    c->Write("autosaveinterval", static_cast<long>(autosaveInterval));
    c->Flush();
}
