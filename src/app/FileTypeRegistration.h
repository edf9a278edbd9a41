// Tells the desktop that ".vmf" files are Vorlent models opened by this executable: a per-user
// shared-MIME-info package and a desktop entry under the XDG data folder.
#pragma once

#include <wx/string.h>

extern const char* const kModelMimeType;
// The name of the desktop entry, the per-user one and the one a package installs alike.
extern const char* const kDesktopEntryName;

wxString MimePackageFile();
wxString DesktopEntryFile();

// Quotes a path for the Exec key of a desktop entry so that no character in it can change
// the command; empty when the path cannot be expressed there (control characters).
wxString DesktopExecQuote(const wxString& path);

// Whether executable belongs to an installed program: it sits in PREFIX/bin and the desktop entry
// PREFIX/share/applications/vorlent.desktop exists. A program run from its build folder is not.
bool IsInstalledProgram(const wxString& executable);

// Writes both files, replacing what is there; returns false when either could not be written.
bool WriteFileTypeRegistration(const wxString& executable);
