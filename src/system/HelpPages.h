// Where the help pages are: on the configured server when there is one, otherwise our own
// pages, which live beside the program in the build tree and in the data folder once installed.
#pragma once

#include <vector>

#include <wx/string.h>

// Our page for a page of the server ("/usingVorlent.html" is "tutorial.html"); an unknown
// path keeps its own name.
wxString LocalHelpName(const wxString& serverPath);

// The folders searched for our pages, in order.
std::vector<wxString> HelpFolders();

// The full path of our page for serverPath, or empty when it is nowhere to be found.
wxString FindLocalHelpPage(const wxString& serverPath);

// What the browser is given for serverPath: the server's page when server is set and
// acceptable, otherwise our own page. Empty (with why) when there is neither.
wxString HelpPageTarget(const wxString& server, const wxString& serverPath, wxString* why);
