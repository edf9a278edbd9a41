// VorlentApp: start-up and shut-down of the program, its command line, the desktop
// integration, the working folders and the process-wide print settings.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/string.h>

#include "app/HttpsFetch.h"
#include "frame/FrameEnvironment.h"

class VorlentFrame;

class VorlentApp : public wxApp {
public:
    VorlentApp();
    ~VorlentApp() override;

    bool Initialize(int& argcIn, wxChar** argvIn) override;
    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnCmdLineError(wxCmdLineParser& parser) override;

    void RegisterFileType();
    // The splash picture, for 2000 ms, above every window.
    void ShowSplash();
    // The update check: starts the request and returns at once; its answer comes back through
    // FetchUpdateInfo. Silent (verbose false) at start-up.
    void CheckForUpdates(bool verbose);
    void FetchUpdateInfo(FetchEvent& event);
    void ShowUpdateResult(const wxString& latest, const wxString& url, bool verbose);

    // Creates Documents/<name> (and its parents) and returns its path; on failure tells the
    // user and still returns the path.
    wxString MakeWorkingFolder(const wxString& name);

    // What every main window is handed: the working folders, the print settings, the version
    // and the update check.
    FrameEnvironment environment;
    VorlentFrame* mainFrame = nullptr;
    wxString programVersion = VORLENT_VERSION;
    wxString latestVersion;
    wxString downloadUrl;

    // Incremented before each update request; the new value identifies the request.
    int updateRequestId = 0;
    // The update requests still awaited, each with its verbose flag.
    std::map<int, bool> pendingUpdateChecks;
    std::unique_ptr<HttpsFetcher> updateFetcher;
    FetchLimits updateLimits;
    // Only tests set it: the authority of their own local server.
    std::string updateCaFile;

    // The model path given on the command line; empty when none.
    wxString commandLineFile;

    // Start-up with a model file: the main window with its first empty tab, and the file in a
    // second, selected tab. Returns the window.
    VorlentFrame* StartWithModelFile(const wxString& path);
};

// The running application object, or null outside the program (some tests).
VorlentApp* GetVorlentApp();
