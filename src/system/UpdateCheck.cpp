/*
 * Judges the inputs of an update check without touching the network itself. A server setting is
 * validated and built into a page address, the body of the answer becomes an UpdateManifest, and
 * its version can then be compared with the program's own. Validation and address building both
 * start from BareServer, so they work on the same text. ParseUpdateManifest does not judge the
 * fields it reads, so the caller has to pass downloadUrl to IsDownloadUrlAcceptable before using
 * it.
 */
#include "system/UpdateCheck.h"

#include <wx/arrstr.h>
#include <wx/wxcrt.h>
#include <wx/xml/xml.h>

#include "document/ModelDocument.h"
#include "system/DesktopOpen.h"

std::vector<wxString> SplitVersion(const wxString& version)
{
    const wxArrayString parts = wxSplit(version, '.', '\\');
    return std::vector<wxString>(parts.begin(), parts.end());
}

namespace {

long Component(const std::vector<wxString>& parts, size_t i)
{
    // The whole component has to be a number: "3b" counts as 0, not as 3.
    long value = 0;
    if (i >= parts.size() || !parts[i].ToLong(&value, 10))
        return 0;
    return value;
}

} // namespace

bool IsNewerVersion(const wxString& own, const wxString& latest)
{
    const std::vector<wxString> ownParts = SplitVersion(own);
    const std::vector<wxString> newParts = SplitVersion(latest);
    // The first difference decides. For own "1.7.0" and latest "1.10.0" the second components give
    // 10 > 7, so the result is true, where comparing text would put "10" before "7". "1.7" and
    // "1.7.0" are equal.
    for (size_t i = 0; i < 3; ++i) {
        const long o = Component(ownParts, i);
        const long n = Component(newParts, i);
        if (n != o)
            return n > o;
    }
    return false;
}

bool ParseUpdateManifest(const std::string& body, UpdateManifest& manifest, wxString* why)
{
    wxString reason;
    wxXmlDocument doc;
    // The order matters: size is tested before anything reads the text, and && keeps text that
    // CheckModelText refuses away from the parser.
    if (body.size() > kMaxManifestBytes) {
        reason = wxString::Format("larger than %zu bytes", kMaxManifestBytes);
    } else if (CheckModelText(body, reason) && ParseModelText(body, doc, reason)) {
        // Cleared after parsing has succeeded, so a refused body leaves the caller's manifest as
        // it was and an accepted one keeps no old field.
        manifest = UpdateManifest();
        for (const wxXmlNode* child = doc.GetRoot()->GetChildren(); child;
             child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (child->GetName() == "latest_version")
                manifest.latestVersion = child->GetNodeContent();
            else if (child->GetName() == "download_url")
                manifest.downloadUrl = child->GetNodeContent();
        }
        return true;
    }
    if (why)
        *why = reason;
    return false;
}

namespace {

wxString BareServer(const wxString& server)
{
    wxString host = wxString(server).Trim(true).Trim(false);
    if (host.Lower().StartsWith("https://"))
        host = host.Mid(8);
    if (host.EndsWith("/"))
        host.RemoveLast();
    return host;
}

} // namespace

bool IsUpdateServerAcceptable(const wxString& server, wxString* why)
{
    const wxString host = BareServer(server);
    auto refuse = [&](const wxString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (host.empty())
        return refuse("no update server is configured");
    // The setting names a server, never an address: the program adds https and the page.
    const int scheme = host.Find("://");
    if (scheme != wxNOT_FOUND)
        return refuse(wxString::Format(
            "\"%s\" names a %s address; give the server's name only (https is always used)", server,
            host.Left(scheme)));
    if (host.find_first_of("/?#") != wxString::npos)
        return refuse(wxString::Format(
            "\"%s\" has a path; give the server's name only, with a port if needed", server));
    // Letters, digits, dots and hyphens, or a bracketed IPv6 address, then perhaps ":port".
    size_t i = 0;
    if (host[0] == '[') {
        const size_t close = host.find(']');
        // A close of 1 means empty brackets. The loop below checks the characters, not whether
        // they form a valid address.
        if (close == wxString::npos || close == 1)
            return refuse(wxString::Format("\"%s\" is not a server name", server));
        for (size_t k = 1; k < close; ++k)
            if (!(wxIsxdigit(host[k]) || host[k] == ':' || host[k] == '.'))
                return refuse(wxString::Format("\"%s\" is not a server name", server));
        // In both branches i ends just past the host, where either nothing or ":port" may follow.
        i = close + 1;
    } else {
        for (; i < host.size() && host[i] != ':'; ++i) {
            const wxUniChar c = host[i];
            // wxIsalnum can accept accented letters, depending on the locale; the ASCII test keeps
            // them out.
            const bool ascii = c.IsAscii();
            if (!ascii || !(wxIsalnum(c) || c == '.' || c == '-'))
                return refuse(wxString::Format("\"%s\" is not a server name", server));
        }
        if (i == 0 || host[0] == '-' || host[0] == '.')
            return refuse(wxString::Format("\"%s\" is not a server name", server));
    }
    if (i < host.size()) {
        if (host[i] != ':')
            return refuse(wxString::Format("\"%s\" is not a server name", server));
        const wxString port = host.Mid(i + 1);
        unsigned long number = 0;
        // The digit test on the first character refuses signs and blanks that number conversion
        // may accept, as in "+80". Five characters can still exceed the range, hence the
        // comparison with 65535.
        if (port.empty() || port.size() > 5 || !port.ToULong(&number, 10) || number == 0 ||
            number > 65535 || !wxIsdigit(port[0]))
            return refuse(wxString::Format("\"%s\" has no valid port", server));
    }
    return true;
}

wxString ServerPageUrl(const wxString& server, const wxString& path)
{
    if (!IsUpdateServerAcceptable(server))
        return wxString();
    return "https://" + BareServer(server) + (path.StartsWith("/") ? path : "/" + path);
}

bool IsDownloadUrlAcceptable(const wxString& url, wxString* why)
{
    // Narrower than IsWebUrlAllowed, which would let http through; that call adds the check for
    // control characters.
    if (UrlScheme(url) != "https") {
        if (why)
            *why = url.empty() ? wxString("the manifest names no download address")
                               : wxString::Format("\"%s\" is not an https address", url);
        return false;
    }
    return IsWebUrlAllowed(url, why);
}
