// The pure parts of the update check: the manifest the update server answers with, the
// comparison of version strings, and which server names and download addresses are accepted.
// The request itself is HttpsFetch; talking to the user is VorlentApp's.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// Where the manifest lies on the update server; the scheme is always https.
inline const char* kUpdateManifestPath = "/vorlentupdatewin.xml";

// A manifest is a few hundred bytes; anything much larger is not one.
inline constexpr size_t kMaxManifestBytes = 64 * 1024;

// A version string's components: split at each ".", a backslash before a dot keeps the dot in
// its component.
std::vector<wxString> SplitVersion(const wxString& version);

// Whether latest is newer than own, comparing the first three components as decimal numbers (a
// missing or non-numeric component counts as 0, further components are ignored).
bool IsNewerVersion(const wxString& own, const wxString& latest);

struct UpdateManifest {
    wxString latestVersion;
    wxString downloadUrl;
};

// Reads "latest_version" and "download_url" from the root's children (the last of a name wins;
// absent ones stay empty). The text comes from the network, so it passes the same checks as a
// model file first: no document type or entities, bounded depth. False when it is refused or
// is not well-formed XML.
bool ParseUpdateManifest(const std::string& body, UpdateManifest& manifest,
                         wxString* why = nullptr);

// The server setting is a host name or address with an optional port ("updates.example.org",
// "127.0.0.1:8443"), so that neither the scheme nor the path can be changed through it. A
// leading "https://" and a trailing "/" are tolerated.
bool IsUpdateServerAcceptable(const wxString& server, wxString* why = nullptr);

// https://SERVER/PATH for an accepted server, or empty.
wxString ServerPageUrl(const wxString& server, const wxString& path);

// The manifest's download address goes to the browser: only https is accepted, since an
// installer fetched over plain http could be swapped on the way.
bool IsDownloadUrlAcceptable(const wxString& url, wxString* why = nullptr);
