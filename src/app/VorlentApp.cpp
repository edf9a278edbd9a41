#include "app/VorlentApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtk/gtk.h>

#include <wx/cmdline.h>
#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include "app/BatchApp.h"
#include "app/CommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/QuitSignals.h"
#include "app/StartTiming.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "res/Pictures.h"

VorlentApp* GetVorlentApp()
{
    return dynamic_cast<VorlentApp*>(wxTheApp);
}

VorlentApp::VorlentApp()
{
    Bind(EVT_HTTPS_FETCH, &VorlentApp::FetchUpdateInfo, this);
    environment.checkForUpdates = [this](bool verbose) { CheckForUpdates(verbose); };
}

VorlentApp::~VorlentApp() = default;

namespace {

// The end of a desktop session or a plain kill asks the program to quit: close the main window
// the normal way, so that it can save what it keeps.
void CloseMainWindow()
{
    if (wxWindow* top = wxTheApp->GetTopWindow())
        top->Close();
    else
        wxTheApp->ExitMainLoop();
    // The window is deleted when the loop next goes idle; nothing else may come to wake it.
    wxWakeUpIdle();
}

// A quit request that arrives while modal dialogs are open. Closing the window then would
// destroy the dialogs with it while their ShowModal is still on the stack, so the dialogs are
// answered as cancelled first, innermost first, and the window closes once the last one has
// returned; a dialog that some handler opens meanwhile is cancelled before it shows.
class ModalQuit : public wxModalDialogHook {
public:
    void Request()
    {
        if (open.empty()) {
            CloseMainWindow();
            return;
        }
        pending = true;
        CancelInnermost();
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (pending)
            return wxID_CANCEL;
        open.push_back(dialog);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override
    {
        open.erase(std::remove(open.begin(), open.end(), dialog), open.end());
        if (!pending)
            return;
        if (!open.empty()) {
            // The next one once this one's loop has unwound.
            wxTheApp->CallAfter([this] { CancelInnermost(); });
            return;
        }
        // The close runs from the main loop, and asks its own questions as usual.
        wxTheApp->CallAfter([this] {
            pending = false;
            CloseMainWindow();
        });
    }

private:
    void CancelInnermost()
    {
        if (open.empty())
            return;
        wxDialog* dialog = open.back();
        // A dialog that GTK runs itself (message boxes, the file chooser) ends through its own
        // response; ours through the toolkit's modal loop. The print and page set-up dialogs
        // are GTK's own windows, which the toolkit's dialog object does not hold: every modal
        // GTK dialog on screen gets the answer.
        GtkWidget* widget = dialog->GetHandle();
        if (widget && GTK_IS_DIALOG(widget)) {
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
        } else if (dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
        } else {
            GList* windows = gtk_window_list_toplevels();
            for (GList* w = windows; w; w = w->next) {
                GtkWidget* top = GTK_WIDGET(w->data);
                if (GTK_IS_DIALOG(top) && gtk_widget_get_visible(top) &&
                    gtk_window_get_modal(GTK_WINDOW(top)))
                    gtk_dialog_response(GTK_DIALOG(top), GTK_RESPONSE_CANCEL);
            }
            g_list_free(windows);
        }
    }

    std::vector<wxDialog*> open;
    bool pending = false;
};

ModalQuit* g_modalQuit = nullptr;

void OnQuitRequest()
{
    if (g_modalQuit)
        g_modalQuit->Request();
    else
        CloseMainWindow();
}

} // namespace

void VorlentApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    AddProgramOptions(parser);
}

bool VorlentApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (!wxApp::OnCmdLineParsed(parser))
        return false;
    // --export never reaches the window: the entry point gives it to the console application.
    if (parser.GetParamCount() > 0)
        commandLineFile = parser.GetParam(0);
    return true;
}

bool VorlentApp::OnCmdLineError(wxCmdLineParser&)
{
    // Reached only when an option of the toolkit's own came with the error, so that Initialize
    // let it through. The parser has printed the error line; the usage would bury it.
    return false;
}

wxString VorlentApp::MakeWorkingFolder(const wxString& name)
{
    const wxString path =
        wxStandardPaths::Get().GetDocumentsDir() + wxFileName::GetPathSeparator() + name;
    if (!wxFileName::DirExists(path) && !wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL))
        wxMessageBox("Impossible de créer le dossier : " + path, "Erreur", wxOK | wxICON_ERROR);
    return path;
}

bool VorlentApp::Initialize(int& argcIn, wxChar** argvIn)
{
    // Before the toolkit opens the display, so that --help and --version answer in a terminal
    // without one; the full command line is parsed again the usual way in OnInit.
    wxCmdLineParser parser;
    OnInitCmdLine(parser);
    const int status = AnswerCommandLine(parser, argcIn, argvIn, programVersion, stdout, stderr);
    if (status != kCommandLineGoOn) {
        std::fflush(stdout);
        std::exit(status);
    }
    // The program draws nothing with OpenGL, yet GDK loads the GL drivers as it opens the
    // display, only to choose the visuals GL would want: a third of the time to the first
    // window on some machines. A choice the user made stands; the programs we start (a browser,
    // the desktop's file opener) get the environment as it was.
    const bool glChosen = std::getenv("GDK_GL") != nullptr;
    if (!glChosen)
        setenv("GDK_GL", "disable", 1);
    const bool started = wxApp::Initialize(argcIn, argvIn);
    if (!glChosen)
        unsetenv("GDK_GL");
    return started;
}

bool VorlentApp::OnInit()
{
    // The toolkit's checks stay for debug builds; a user must never meet an assertion dialog
    // (an arrow of a large model legitimately lies beyond the far-coordinate check).
    wxDISABLE_ASSERTS_IN_RELEASE_BUILD();
    if (!wxApp::OnInit())
        return false;
    SetVendorName("VorlentSoft");
    SetAppName("Vorlent");
    wxInitAllImageHandlers();
    environment.programVersion = programVersion;
    // Lives as long as the process: a signal may arrive until the very end.
    static ModalQuit modalQuit;
    modalQuit.Register();
    g_modalQuit = &modalQuit;
    InstallQuitSignals(OnQuitRequest);

    if (!commandLineFile.empty()) {
        wxLogDebug("Fichier ouvert par double-clic : %s", commandLineFile);
        StartWithModelFile(commandLineFile);
        return true;
    }

    mainFrame = new VorlentFrame(&environment);
    if (mainFrame) {
        WatchFirstPaint(mainFrame);
        mainFrame->Layout();
        const wxSize size = mainFrame->GetSize();
        int index = wxDisplay::GetFromWindow(mainFrame);
        if (index == wxNOT_FOUND)
            index = 0;
        const wxRect area = wxDisplay(static_cast<unsigned>(index)).GetClientArea();
        mainFrame->Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
        mainFrame->Show();
        mainFrame->Update();
        SetTopWindow(mainFrame);
        // Once the window is up: models left unsaved by a program that died.
        mainFrame->CallAfter(&VorlentFrame::OfferRecovery);
    }

    // Once the window has had its first paint: drawing the picture would keep it waiting.
    CallAfter([this] { ShowSplash(); });

    RegisterFileType();
    environment.templatesDir = MakeWorkingFolder("VorlentTemplates");
    environment.modelsDir = MakeWorkingFolder("VorlentModels");
    SetExitOnFrameDelete(true);
    CheckForUpdates(false);
    return true;
}

void VorlentApp::ShowSplash()
{
    const wxBitmap splash = SplashBitmap(programVersion);
    if (splash.IsOk()) {
        new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000, nullptr,
                           wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    }
}

VorlentFrame* VorlentApp::StartWithModelFile(const wxString& path)
{
    auto* frame = new VorlentFrame(&environment);
    frame->Show();
    SetTopWindow(frame);
    frame->OpenModelFile(path);
    WatchFirstPaint(frame);
    frame->CallAfter(&VorlentFrame::OfferRecovery);
    return frame;
}

int VorlentApp::OnExit()
{
    // What was copied outlives every tab, but not the program.
    VorlentCanvas::clipboard.Clear();
    // A request still running is stopped here rather than left to answer a program that is gone.
    updateFetcher.reset();
    return wxApp::OnExit();
}

void VorlentApp::RegisterFileType()
{
    const wxString executable = wxStandardPaths::Get().GetExecutablePath();
    // An installed program has its menu entry and file type from its package. A copy in the
    // user's home would hide them and outlive the package, pointing at a removed program.
    if (IsInstalledProgram(executable))
        return;
    WriteFileTypeRegistration(executable);
}
