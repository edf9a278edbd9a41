// Handing a web address or a file to the desktop: the user's browser or the application the
// desktop associates with the file's type. What is opened often comes from outside (a model
// received from someone else, a downloaded manifest), so the target is always one argument of
// the desktop's opener, never part of a command line a shell reads.
#pragma once

#include <wx/string.h>

// The program that opens targets for the desktop; found on PATH.
inline const char* kDesktopOpener = "xdg-open";

// A target that could be read as an option of the opener (a leading "-") or that holds a
// control character is refused, whatever it names; why says so.
bool IsSafeOpenerArgument(const wxString& target, wxString* why = nullptr);

// The scheme of a URL ("https" for "HTTPS://x"), lower case, or empty when it has none.
wxString UrlScheme(const wxString& url);

// Only http and https addresses go to the browser: any other scheme (javascript:, file:, a
// custom handler) could make the desktop run something. why names the refused scheme.
bool IsWebUrlAllowed(const wxString& url, wxString* why = nullptr);

// Runs the opener on target without waiting for it. False (with why) when the target is refused
// or the opener could not be started.
bool LaunchDesktopOpener(const wxString& target, wxString* why = nullptr);

// What may be done with a file a link names, before the desktop opens it.
enum class FileLinkVerdict {
    // An existing regular file that runs nothing by being opened: its application opens it.
    Open,
    // An existing file that could start a program (marked executable, a desktop entry or another
    // launcher): opened only when the user says so, having seen its full path.
    Ask,
    // Missing, not a regular file, or no safe argument for the opener: never opened.
    Refuse,
};

// Decides for an absolute path; why says what makes the file one to ask about or to refuse.
FileLinkVerdict CheckFileLink(const wxString& path, wxString* why = nullptr);

// Whether the name is that of a file the desktop may run rather than show: desktop entries,
// scripts, installers and executables of other systems (compared without case).
bool IsLauncherName(const wxString& path);
