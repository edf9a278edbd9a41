/*
 * Keeps the window's defaults in step with the configuration store, which is created on first use
 * and then reused. Changed line defaults must also be copied into the open models, as each holds
 * its own set.
 */
#include <wx/config.h>

#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"

// The frame keeps ownership; callers must not delete the result.
wxConfigBase* VorlentFrame::Config()
{
    if (!config)
        config.reset(CreateConfigStore());
    return config.get();
}

void VorlentFrame::ReadDefaults()
{
    wxConfigBase* c = Config();
    defaults = ReadModelDefaults(c);
    // With no stored entry, the interval is 60.
    autosaveInterval = c->ReadLong("autosaveinterval", 60);
    overviewShown = c->ReadBool(kOverviewShownKey, false);
}

void VorlentFrame::WriteDefaults()
{
    wxConfigBase* c = Config();
    WriteModelDefaults(c, defaults);
    c->Write("autosaveinterval", static_cast<long>(autosaveInterval));
    c->Write(kOverviewShownKey, overviewShown);
    c->Flush();
}

// Reaches only the tabs open now, so it must run again after each change.
void VorlentFrame::ShareLineDefaults()
{
    // Lines take the main window's colour and width, whichever model they are drawn in.
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (auto* canvas = dynamic_cast<VorlentCanvas*>(notebook->GetPage(i))) {
            canvas->model->defaults.lineColour = defaults.lineColour;
            canvas->model->defaults.lineWidth = defaults.lineWidth;
        }
}
