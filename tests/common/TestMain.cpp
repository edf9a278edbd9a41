// The entry point of every test executable: points the home and XDG folders at a fresh temporary
// folder, starts the toolkit with a quiet application object, and makes assertions and unexpected
// modal dialogs fail the running test instead of stopping or hanging it.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "DialogSupport.h"
#include "TestSupport.h"
#include "app/VorlentApp.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"

namespace {

std::string g_home;

class TestApp : public VorlentApp {
public:
    bool OnInit() override
    {
        // No frame, no splash, no registration: each test builds what it needs.
        SetVendorName("VorlentSoft");
        SetAppName("Vorlent");
        wxInitAllImageHandlers();
        CreatePrintSettings();
        return true;
    }
};

// Registered before any wxTEST_DIALOG hook, so it is asked last: a dialog that reaches it was
// expected by nobody. Answering Cancel keeps the test from hanging on a real modal window.
class UnexpectedDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dlg) override
    {
        ADD_FAILURE() << "Unexpected modal dialog: \"" << dlg->GetTitle().utf8_string() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string();
}

void MakePrivateHome()
{
    char templ[] = "/tmp/vorlent-test-XXXXXX";
    const char* dir = mkdtemp(templ);
    if (!dir)
        throw std::runtime_error("cannot create a temporary home");
    g_home = dir;
    setenv("HOME", dir, 1);
    for (const char* sub : {"config", "data", "cache", "state"}) {
        const std::string path = g_home + "/." + sub;
        wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
    }
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/.data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (g_home + "/.state").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (g_home + "/.etc-xdg").c_str(), 1);
    setenv("XDG_DATA_DIRS", "/usr/share", 1);
    // Nothing a test opens may reach a real browser: a stand-in for the desktop's opener comes
    // first on PATH and notes what it was given, one line per call.
    const std::string bin = g_home + "/bin";
    wxFileName::Mkdir(bin, 0700, wxPATH_MKDIR_FULL);
    {
        wxFFile opener(bin + "/xdg-open", "w");
        opener.Write("#!/bin/sh\nprintf '%s:%s\\n' \"$#\" \"$1\" >> '" + g_home + "/opened.txt'\n");
    }
    chmod((bin + "/xdg-open").c_str(), 0700);
    const char* path = getenv("PATH");
    setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    // Accessibility bus and dconf warnings are noise in a headless run.
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
}

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

namespace testsupport {

const std::string& TestHome()
{
    return g_home;
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    wxStopWatch sw;
    while (!pred()) {
        if (sw.Time() > timeoutMs)
            return pred();
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

void Pump(int ms)
{
    wxStopWatch sw;
    do {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    } while (sw.Time() < ms);
}

wxImage GrabClient(wxWindow* win)
{
    win->Update();
    Pump(30);
    const wxSize size = win->GetClientSize();
    wxClientDC dc(win);
    wxBitmap bmp(size);
    wxMemoryDC mem(bmp);
    mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    mem.SelectObject(wxNullBitmap);
    return bmp.ConvertToImage();
}

wxImage RenderCanvas(VorlentCanvas* canvas)
{
    const wxSize size = canvas->GetClientSize();
    wxBitmap bmp(size, 24);
    {
        wxMemoryDC mem(bmp);
        canvas->PaintTo(mem);
    }
    return bmp.ConvertToImage();
}

wxImage DrawOnWhite(const std::function<void(wxDC&, wxGraphicsContext*)>& draw, const wxSize& size)
{
    wxBitmap bmp(size, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        draw(dc, gc.get());
    }
    return bmp.ConvertToImage();
}

std::vector<std::string> OpenedTargets()
{
    // The fake opener appends while we poll, so the file may grow under us: read what is there
    // and keep only the lines already ended.
    std::vector<std::string> lines;
    std::ifstream in(g_home + "/opened.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (!in.eof() && !line.empty())
            lines.push_back(line);
    return lines;
}

void ForgetOpenedTargets()
{
    if (wxFileName::FileExists(g_home + "/opened.txt"))
        wxRemoveFile(g_home + "/opened.txt");
}

wxColour Pixel(const wxImage& img, int x, int y)
{
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

} // namespace testsupport

void CanvasOnHost::SetUp()
{
    host = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, hostSize);
    canvas = new VorlentCanvas(host);
    if (shown) {
        host->Show();
        testsupport::Pump(20);
    }
}

void CanvasOnHost::TearDown()
{
    host->Destroy();
    testsupport::Pump(10);
}

namespace testsupport {

void SendCommand(VorlentFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

void PressOk(wxDialog* dlg)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dlg->FindWindow(wxID_OK));
    dlg->GetEventHandler()->ProcessEvent(ok);
}

} // namespace testsupport

void FrameTest::SetUp()
{
    frame = new VorlentFrame();
    frame->Show();
    frame->Raise();
    ASSERT_TRUE(testsupport::WaitFor([&] { return frame->IsShownOnScreen(); }));
    testsupport::Pump(50);
}

void FrameTest::FocusActiveCanvas(VorlentCanvas*& canvas)
{
    canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    // There is no window manager under the test display: nothing raises or focuses the window
    // for us.
    frame->Raise();
    canvas->SetFocus();
    ASSERT_TRUE(testsupport::WaitFor([&] { return canvas->IsShownOnScreen(); }));
}

void FrameTest::TearDown()
{
    if (frame) {
        frame->Destroy();
        frame = nullptr;
    }
    testsupport::Pump(20);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    MakePrivateHome();

    wxSetAssertHandler(FailOnAssert);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv)) {
        fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    // Errors go to stderr in tests; a log window would be a modal dialog nobody answers.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    UnexpectedDialogHook fallback;
    fallback.Register();

    const int result = RUN_ALL_TESTS();

    fallback.Unregister();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(g_home, wxPATH_RMDIR_RECURSIVE);
    return result;
}
