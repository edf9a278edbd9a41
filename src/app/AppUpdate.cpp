// The update check as the user meets it: the request to the configured server, and the messages
// about its answer.
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "app/VorlentApp.h"
#include "system/ConfigStore.h"
#include "system/DesktopOpen.h"
#include "system/UpdateCheck.h"

// Runs an update check in three steps that are joined by a request id. CheckForUpdates validates
// the configured server, starts a fetch and notes under its id whether the user is to hear about
// uneventful results. FetchUpdateInfo later receives the fetch event, takes that note back out and
// parses the manifest. ShowUpdateResult compares the versions and offers the download. The verbose
// flag silences only the messages that no server is configured and that the program is up to date;
// refusals and failures are logged either way.
void VorlentApp::CheckForUpdates(bool verbose)
{
    const wxString server = ReadUpdateServer();
    // The program ships without a server of its own: with none configured the start-up check
    // stays quiet, and only the menu command says why nothing can be checked.
    if (server.empty()) {
        if (verbose)
            wxMessageBox(wxString::Format("No update server is configured, so Vorlent cannot "
                                          "look for a new version.\nTo check for updates, set "
                                          "%s=HOST in %s.",
                                          kUpdateServerKey, ConfigStoreFile()),
                         "Update", wxOK | wxCENTRE | wxICON_INFORMATION, GetTopWindow());
        return;
    }
    wxString why;
    if (!IsUpdateServerAcceptable(server, &why)) {
        wxLogWarning("The update server setting is refused: %s.", why);
        return;
    }

    // A fresh number for each attempt lets the answer be matched to its own request. An attempt
    // that fails to start uses up its number, which does no harm.
    ++updateRequestId;
    FetchRequest request;
    request.url = ServerPageUrl(server, kUpdateManifestPath).utf8_string();
    // Asks caches on the way not to answer with a stored manifest, which could hide a newer
    // version.
    request.headers = {"Cache-Control: no-cache, no-store, must-revalidate", "Pragma: no-cache",
                       "Expires: 0"};
    request.limits = updateLimits;
    // Set after the general limits are copied, since the copy would otherwise overwrite the
    // manifest's own size limit.
    request.limits.maxBytes = kMaxManifestBytes;
    request.caFile = updateCaFile;
    // Made at the first check that gets this far and kept for later ones.
    if (!updateFetcher)
        updateFetcher = std::make_unique<HttpsFetcher>(this);
    std::string error;
    if (!updateFetcher->Start(updateRequestId, request, &error)) {
        wxLogError("Unable to create the update query.");
        return;
    }
    // Recorded only once the fetch has started, so a failed start leaves no entry behind. The
    // entry must exist before the event of this request is handled, or FetchUpdateInfo passes the
    // event on as not its own.
    pendingUpdateChecks[updateRequestId] = verbose;
}

void VorlentApp::FetchUpdateInfo(FetchEvent& event)
{
    const auto pending = pendingUpdateChecks.find(event.GetId());
    if (pending == pendingUpdateChecks.end()) {
        // An id that is not pending belongs to no check made here; skipping lets other handlers
        // see the event.
        event.Skip();
        return;
    }
    // Copied before the erase, which invalidates the iterator. Erasing ahead of the switch means
    // every outcome below leaves the map without this entry, and a repeated event with the same id
    // is skipped.
    const bool verbose = pending->second;
    pendingUpdateChecks.erase(pending);

    const FetchResult& result = event.result;
    switch (result.state) {
    case FetchState::Completed: {
        // A completed fetch may still carry a status such as 404, whose body is not a manifest, so
        // only 200 goes on to the parser.
        if (result.httpStatus != 200) {
            wxLogWarning("Error HTTP: %d", static_cast<int>(result.httpStatus));
            return;
        }
        UpdateManifest manifest;
        wxString why;
        if (!ParseUpdateManifest(result.body, manifest, &why)) {
            // The exact reason goes to the debug log, while the user sees only the general
            // warning.
            wxLogDebug("The update manifest is refused: %s", why);
            wxLogWarning("FetchUpdateInfo: XML parsing failure");
            return;
        }
        ShowUpdateResult(manifest.latestVersion, manifest.downloadUrl, verbose);
        break;
    }
    case FetchState::Failed:
        wxLogWarning("Update request failed : %s", wxString::FromUTF8(result.error));
        break;
    case FetchState::Cancelled:
        wxLogWarning("Request cancelled.");
        break;
    }
}

void VorlentApp::ShowUpdateResult(const wxString& latest, const wxString& url, bool verbose)
{
    // The running version comes first and the offered one second. The download address is checked
    // only when it would be used, so a bad one does not disturb a user who is up to date.
    const bool newer = IsNewerVersion(programVersion, latest);
    wxString why;
    // The address goes to the browser: a manifest naming anything but https is not believed.
    if (newer && !IsDownloadUrlAcceptable(url, &why)) {
        wxLogWarning("The update manifest is ignored: %s.", why);
        return;
    }
    // Stored even when there is nothing newer, but left unchanged when the manifest was refused
    // above.
    latestVersion = latest;
    // Trim works in place and the parameter is const, hence the copy; false strips white space
    // from the left end.
    downloadUrl = wxString(url).Trim(false);
    if (!newer) {
        if (verbose)
            wxMessageBox("The application is up to date.", "Update", wxOK | wxCENTRE,
                         GetTopWindow());
        return;
    }
    const int answer = wxMessageBox(
        wxString::Format("A new version  (%s) is available.\nWould you like to download it ?",
                         latest),
        "New version available", wxYES_NO | wxICON_INFORMATION, GetTopWindow());
    if (answer != wxYES)
        return;
    if (!LaunchDesktopOpener(downloadUrl, &why)) {
        wxLogDebug("The browser did not start: %s", why);
        return;
    }
    wxMessageBox(wxString::Format("The new version has been downloaded. : %s -> %s\nYou can now "
                                  "install it. \nYou will need to log out of your current "
                                  "session.",
                                  programVersion, latest),
                 "New version download", wxOK | wxICON_INFORMATION, GetTopWindow());
}
