// The help commands and the about box.
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"
#include "system/DesktopOpen.h"
#include "system/HelpPages.h"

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
    const wxString& version = environment->programVersion;
    wxMessageBox(wxString::Format("Vorlent version: %s", version) + "\n" +
                     wxGetLibraryVersionInfo().GetVersionString(),
                 "Vorlent info", wxOK | wxICON_INFORMATION, this);
}
