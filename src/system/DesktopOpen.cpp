/*
 * Vets a web address or file path and passes it to the desktop's opener as a single argument.
 * UrlScheme feeds IsWebUrlAllowed, and IsLauncherName feeds CheckFileLink; both of these also go
 * through IsSafeOpenerArgument. LaunchDesktopOpener repeats that last check but looks at neither
 * scheme nor file kind, so a caller has to get the matching verdict first. No state is kept
 * between calls, and reasons go out through why, which may be null.
 */
#include "system/DesktopOpen.h"

#include <sys/stat.h>

#include <vector>

#include <wx/filename.h>
#include <wx/utils.h>

bool IsSafeOpenerArgument(const wxString& target, wxString* why)
{
    auto refuse = [why](const wxString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (target.empty())
        return refuse("nothing to open");
    if (target[0] == '-')
        return refuse(wxString::Format("\"%s\" begins with \"-\"", target));
    for (wxUniChar c : target)
        if (c < 0x20 || c == 0x7f)
            return refuse("the target holds a control character");
    return true;
}

wxString UrlScheme(const wxString& url)
{
    const wxString trimmed = wxString(url).Trim(false);
    const int colon = trimmed.Find(':');
    // Find gives -1 without a colon and 0 for a leading one. Past this test scheme has at least
    // one character, so scheme[0] below is valid.
    if (colon <= 0)
        return wxString();
    const wxString scheme = trimmed.Left(colon);
    // A scheme is a letter followed by letters, digits, "+", "-" or "."; anything else before
    // the colon (a Windows drive letter excepted, which has one letter) is no scheme.
    if (!wxIsalpha(scheme[0]))
        return wxString();
    // A drive path such as "C:/a" passes and yields "c", which IsWebUrlAllowed refuses like other
    // schemes that are not http or https.
    for (wxUniChar c : scheme)
        if (!(wxIsalnum(c) || c == '+' || c == '-' || c == '.'))
            return wxString();
    return scheme.Lower();
}

bool IsWebUrlAllowed(const wxString& url, wxString* why)
{
    const wxString scheme = UrlScheme(url);
    if (scheme == "http" || scheme == "https")
        return IsSafeOpenerArgument(wxString(url).Trim(false), why);
    if (why) {
        if (scheme.empty())
            *why = wxString::Format("\"%s\" is not a web address", url);
        else
            *why = wxString::Format("web links of the kind \"%s:\" are not opened", scheme);
    }
    return false;
}

bool LaunchDesktopOpener(const wxString& target, wxString* why)
{
    if (!IsSafeOpenerArgument(target, why))
        return false;
    const wxString opener = kDesktopOpener;
    std::vector<wchar_t*> argv;
    // argv holds bare pointers, so these buffers must stay alive until wxExecute returns. A target
    // with spaces remains one argument, since it is a single entry of argv.
    wxWCharBuffer program = opener.wc_str();
    wxWCharBuffer argument = target.wc_str();
    argv.push_back(program.data());
    argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Asynchronous: the browser or viewer lives on after us and must not freeze the editor.
    if (wxExecute(argv.data(), wxEXEC_ASYNC) <= 0) {
        if (why)
            *why = wxString::Format("%s could not be started", opener);
        return false;
    }
    return true;
}

bool IsLauncherName(const wxString& path)
{
    static const char* const launchers[] = {
        "desktop",  "sh",      "bash",       "zsh",      "csh", "ksh",       "fish",
        "py",       "pl",      "rb",         "php",      "jar", "run",       "bin",
        "appimage", "flatpak", "flatpakref", "snap",     "deb", "rpm",       "exe",
        "com",      "bat",     "cmd",        "msi",      "ps1", "vbs",       "scr",
        "lnk",      "command", "action",     "workflow", "url", "directory",
    };
    // The last extension alone decides: "Setup.EXE" gives "exe" and matches, "run.sh.txt" gives
    // "txt" and does not. The table therefore has to stay in lower case and without dots.
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext.empty())
        return false;
    for (const char* launcher : launchers)
        if (ext == launcher)
            return true;
    return false;
}

FileLinkVerdict CheckFileLink(const wxString& path, wxString* why)
{
    auto say = [why](FileLinkVerdict verdict, const wxString& reason) {
        if (why)
            *why = reason;
        return verdict;
    };
    if (!IsSafeOpenerArgument(path, why))
        return FileLinkVerdict::Refuse;
    // stat follows a symbolic link: what counts is the file it leads to.
    struct stat st;
    if (stat(path.fn_str().data(), &st) != 0)
        return say(FileLinkVerdict::Refuse, "the file does not exist");
    if (!S_ISREG(st.st_mode))
        return say(FileLinkVerdict::Refuse, "it is not a regular file");
    // One execute bit is enough, whoever it is for: mode 0645 gives Ask, 0644 goes on to the name
    // test.
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return say(FileLinkVerdict::Ask, "it is marked as executable");
    if (IsLauncherName(path))
        return say(FileLinkVerdict::Ask, "it can start a program");
    // Open clears why, whereas IsSafeOpenerArgument leaves it untouched on success.
    return say(FileLinkVerdict::Open, wxString());
}
