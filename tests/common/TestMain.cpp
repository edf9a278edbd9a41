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
#include "system/ConfigStore.h"

namespace {

class TestApp : public VorlentApp {
public:
    bool OnInit() override
    {
        // No frame, no splash, no registration: each test builds what it needs.
        SetVendorName("VorlentSoft");
        SetAppName("Vorlent");
        wxInitAllImageHandlers();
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

} // namespace

wxIMPLEMENT_APP_NO_MAIN(TestApp);

namespace testsupport {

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

bool SameCanvasPixels(const wxImage& a, const wxImage& b, int tolerance)
{
    constexpr int kScrollBars = 16;
    if (!a.IsOk() || a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetHeight() - kScrollBars; ++y)
        for (int x = 0; x < a.GetWidth() - kScrollBars; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t at = (size_t(y) * a.GetWidth() + x) * 3 + c;
                if (std::abs(a.GetData()[at] - b.GetData()[at]) > tolerance)
                    return false;
            }
    return true;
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
    std::ifstream in(testsupport::TestHome() + "/opened.txt", std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (!in.eof() && !line.empty())
            lines.push_back(line);
    return lines;
}

void ForgetOpenedTargets()
{
    if (wxFileName::FileExists(TestHome() + "/opened.txt"))
        wxRemoveFile(TestHome() + "/opened.txt");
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
    // The frame works with the program's folders and print settings, as the program's does.
    VorlentApp* app = GetVorlentApp();
    // Every window starts with no recent models: those another test opened may be gone.
    {
        std::unique_ptr<wxConfigBase> store(CreateConfigStore());
        store->DeleteGroup(kRecentModelsGroup);
        store->Flush();
    }
    frame = new VorlentFrame(app ? &app->environment : nullptr);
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
    testsupport::MakePrivateHome();

    wxSetAssertHandler(testsupport::FailOnAssert);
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
    testsupport::RemovePrivateHome();
    return result;
}
