// What the program hands a main window: its working folders, its version, the print settings
// every window shares and the update check. A window made without one (a test) gets its own,
// with no folders and default print settings.
#pragma once

#include <functional>
#include <memory>

#include <wx/cmndata.h>
#include <wx/string.h>

// A4 landscape at high quality, with 15 mm margins for page set-up.
struct PrintSettings {
    PrintSettings();
    // What printing and the preview start from.
    wxPrintData printData;
    // What the page set-up dialog shows; its print data is copied to printData after it.
    wxPageSetupDialogData pageSetup;
};

struct FrameEnvironment {
    wxString modelsDir;
    wxString templatesDir;
    wxString programVersion = VORLENT_VERSION;
    // Asks the update server for a newer version; verbose says so also when there is none.
    std::function<void(bool verbose)> checkForUpdates;

    // Made on first use: the toolkit's paper sizes exist only once it has started.
    PrintSettings& Print()
    {
        if (!print)
            print = std::make_unique<PrintSettings>();
        return *print;
    }

private:
    std::unique_ptr<PrintSettings> print;
};
