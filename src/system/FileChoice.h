// Asking the user for a file and telling them when one fails: the one way every command does it.
#pragma once

#include <vector>

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

// The path chosen in an answered file dialog. The GTK chooser answers with the path the user
// picked; a dialog answered without ever being realised (scripted, as the tests do) has only
// the path it was given, which the base class keeps.
wxString ChosenPath(const wxFileDialog& dlg);

// Asks for a file to save to, starting in folder (the current one when empty), with the filter
// of one type. The GTK chooser keeps a name typed without extension as it is; such a name gets
// extension, after asking whether to replace a file of that name (the chooser asked about the
// name typed, not about this one). Empty when the user cancelled.
wxString AskSavePath(wxWindow* parent, const wxString& title, const wxString& folder,
                     const wxString& filter, const wxString& extension);

// The same with a filter of several types: a name typed without extension gets the extension of
// the type chosen in the dialog (extensions[i] for the filter's i-th type, the first one for a
// type past the list).
wxString AskSavePathOfType(wxWindow* parent, const wxString& title, const wxString& folder,
                           const wxString& filter, const std::vector<wxString>& extensions);

// Tells the user that a file could not be read or written: the message, and below it the detail
// (which file, and why) when there is one.
void ShowFileError(wxWindow* parent, const wxString& message, const wxString& detail);
