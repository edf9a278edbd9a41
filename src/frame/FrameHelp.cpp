// The help commands and the about box.
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/ConfigStore.h"
#include "app/DesktopOpen.h"
#include "app/HelpPages.h"
#include "app/VorlentApp.h"
#include "frame/VorlentFrame.h"

void VorlentFrame::OpenHelpPage(const wxString& path)
{
    wxString why;
    const wxString target = HelpPageTarget(ReadUpdateServer(), path, &why);
    // Nothing happening after a click on Help would look like a frozen program: say why.
    if (target.empty() || !LaunchDesktopOpener(target, &why))
        wxLogError("The help page cannot be shown: %s.", why);
}

void VorlentFrame::ShowAbout()
{
    const VorlentApp* app = GetVorlentApp();
    const wxString version = app ? app->programVersion : wxString(VORLENT_VERSION);
    wxMessageBox(wxString::Format("Vorlent version: %s", version) + "\n" +
                     wxGetLibraryVersionInfo().GetVersionString(),
                 "Vorlent info", wxOK | wxICON_INFORMATION, this);
}
