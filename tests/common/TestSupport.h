// Helpers shared by every test executable: a private home folder, event pumping with a deadline,
// and a fixture that owns a real main window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include "model/Model.h"

class VorlentFrame;
class VorlentCanvas;
class wxDC;
class wxFrame;
class wxGraphicsContext;

namespace testsupport {

// The temporary folder that stands in for the user's home during this test run.
const std::string& TestHome();
// Makes the private home and points HOME and the XDG folders at it; removes it again.
void MakePrivateHome();
void RemovePrivateHome();
// The assertion handler of every test executable: the toolkit's assertion fails the running test.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg);

// Pumps events until pred() holds or the timeout passes; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 3000);

// Pumps pending events for about ms milliseconds.
void Pump(int ms = 50);

// Sends the frame the menu command id, as choosing the menu item does.
void SendCommand(VorlentFrame* frame, int id);

// What the canvas shows right now, copied from the screen.
wxImage GrabClient(wxWindow* win);

// Renders the canvas's paint code into an image of its client size, without the screen.
wxImage RenderCanvas(VorlentCanvas* canvas);

// What draw puts on a white bitmap of the given size, given the device context and a graphics
// context on it, as the canvas draws: text through the first, outlines through the second.
wxImage DrawOnWhite(const std::function<void(wxDC&, wxGraphicsContext*)>& draw, const wxSize& size);

wxColour Pixel(const wxImage& img, int x, int y);

// Whether two grabs of a canvas show the same picture, each colour within `tolerance` (none: to
// the byte), but for the strips along the right and bottom edges where the toolkit lays its
// scroll bars over the canvas, fading in and out on their own clock.
bool SameCanvasPixels(const wxImage& a, const wxImage& b, int tolerance = 0);

// What the stand-in desktop opener was given since the last ForgetOpenedTargets, one entry per
// call as "ARGUMENT-COUNT:FIRST-ARGUMENT". The opener runs on its own: wait for it.
std::vector<std::string> OpenedTargets();
void ForgetOpenedTargets();

} // namespace testsupport

// A shown main window with its first tab, destroyed after each test.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets canvas to the active tab's canvas, raised, focused and shown on screen, as real mouse
    // and key input needs it. Call through ASSERT_NO_FATAL_FAILURE.
    void FocusActiveCanvas(VorlentCanvas*& canvas);

    VorlentFrame* frame = nullptr;
};

// A canvas alone in a plain window (no main window around it), destroyed after each test. The
// window is shown only when the test needs the canvas on screen.
// A model that no window shows, new for each test: what the model operations, the files and
// the pictures work on.
class ModelTest : public ::testing::Test {
protected:
    std::unique_ptr<Model> owner = std::make_unique<Model>();
    Model* model = owner.get();
};

class CanvasOnHost : public ::testing::Test {
protected:
    explicit CanvasOnHost(const wxSize& size = wxSize(800, 600), bool show = false)
        : hostSize(size), shown(show)
    {
    }
    void SetUp() override;
    void TearDown() override;

    wxFrame* host = nullptr;
    VorlentCanvas* canvas = nullptr;

private:
    wxSize hostSize;
    bool shown;
};
