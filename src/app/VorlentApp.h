// VorlentApp: start-up and shut-down of the program, its command line, the desktop
// integration, the working folders and the process-wide print settings.
#pragma once

#include <wx/app.h>
#include <wx/string.h>

class wxPrintData;
class wxPageSetupDialogData;
class VorlentFrame;

class VorlentApp : public wxApp {
public:
    VorlentApp();

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    void RegisterFileType();
    void CheckForUpdates(bool verbose);

    // A4 landscape at high quality, with 15 mm margins for page set-up.
    void CreatePrintSettings();
    // Creates Documents/<name> (and its parents) and returns its path; on failure tells the
    // user and still returns the path.
    wxString MakeWorkingFolder(const wxString& name);

    wxString templatesDir;
    wxString modelsDir;
    VorlentFrame* mainFrame = nullptr;
    wxString programVersion = VORLENT_VERSION;
    wxString latestVersion;
    wxString downloadUrl;

    wxPrintData* printData = nullptr;
    wxPageSetupDialogData* pageSetupData = nullptr;

    // The model path given on the command line; empty when none.
    wxString commandLineFile;
    // "--export OUT": the batch mode writes the model to OUT and ends without a window.
    wxString exportPath;
    // "--zoom Z": the zoom of an exported picture.
    double exportZoom = 1.0;
    bool batchMode = false;
    int batchStatus = 0;

    // Start-up with a model file: the main window with its first empty tab, and the file in a
    // second, selected tab. Returns the window.
    VorlentFrame* StartWithModelFile(const wxString& path);
};

// The running application object, or null outside the program (some tests).
VorlentApp* GetVorlentApp();
