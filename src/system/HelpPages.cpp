/*
 * Turns the server path of a help page into an address or a local file for the browser.
 * HelpPageTarget tries the server first; if ServerPageUrl rejects the setting, it falls through to
 * FindLocalHelpPage, which maps the name and takes the first folder that has it. Just the form of
 * the server setting is judged, not whether the server answers.
 */
#include "system/HelpPages.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "system/UpdateCheck.h"

wxString LocalHelpName(const wxString& serverPath)
{
    static const struct {
        const char* server;
        const char* local;
    } kPages[] = {
        {"/usingVorlent.html", "tutorial.html"},
        {"/keyboardshortcutsWIN.html", "shortcuts.html"},
        {"/allfunctionsWIN.html", "functions.html"},
        {"/howtowin.html", "howto.html"},
    };
    for (const auto& page : kPages)
        if (serverPath == page.server)
            return page.local;
    // Folders are dropped: "/docs/a.html" becomes "a.html". A path ending in "/" leaves an empty
    // name, which FindLocalHelpPage reports as not found.
    return wxFileName(serverPath).GetFullName();
}

std::vector<wxString> HelpFolders()
{
    const wxString exeDir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    // Installed, the pages are in share/ beside bin/. The build tree keeps them in share/ of
    // the program's own folder; the tests run one folder further down.
    std::vector<wxString> folders = {exeDir + "/../share/vorlent/help",
                                     exeDir + "/share/vorlent/help"};
#ifdef VORLENT_HELP_INSTALL_DIR
    // Last in the list, so pages found beside the executable win over this folder.
    folders.push_back(VORLENT_HELP_INSTALL_DIR);
#endif
    return folders;
}

wxString FindLocalHelpPage(const wxString& serverPath)
{
    const wxString name = LocalHelpName(serverPath);
    if (name.empty())
        return wxString();
    for (const wxString& folder : HelpFolders()) {
        wxFileName file(folder, name);
        if (file.FileExists()) {
            // Resolves the ".." from HelpFolders: "/opt/bin/../share/vorlent/help/howto.html"
            // becomes "/opt/share/vorlent/help/howto.html".
            file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
            return file.GetFullPath();
        }
    }
    return wxString();
}

wxString HelpPageTarget(const wxString& server, const wxString& serverPath, wxString* why)
{
    if (!server.empty()) {
        const wxString url = ServerPageUrl(server, serverPath);
        if (!url.empty())
            return url;
    }
    const wxString local = FindLocalHelpPage(serverPath);
    if (local.empty() && why)
        *why = wxString::Format("the help page %s is not installed", LocalHelpName(serverPath));
    return local;
}
