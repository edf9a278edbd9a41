// Tells the desktop that ".vmf" files are Vorlent models opened by this executable: a per-user
// shared-MIME-info package and a desktop entry under the XDG data folder.
#pragma once

#include <wx/string.h>

extern const char* const kModelMimeType;

wxString MimePackageFile();
wxString DesktopEntryFile();

// Quotes a path for the Exec key of a desktop entry so that no character in it can change
// the command; empty when the path cannot be expressed there (control characters).
wxString DesktopExecQuote(const wxString& path);

// Writes both files, replacing what is there; returns false when either could not be written.
bool WriteFileTypeRegistration(const wxString& executable);
