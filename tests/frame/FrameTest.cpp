// The real main window: its first tab, status bar, tab numbering, closing tabs, the ribbon's
// narrow-width rule and the default parameters kept in the configuration file.
#include <memory>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/ribbon/bar.h>
#include <wx/statusbr.h>

#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"

using testsupport::WaitFor;

namespace {

// Closes a tab in three steps: a close event that a handler may veto, the removal, then the closed
// event. DeletePage alone sends neither of the two events, so without them the frame's handlers
// for closing would not run.
void ClosePage(VorlentFrame* frame, size_t index)
{
    // The same path as the tab's close button: the close event, then the removal.
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->notebook->GetId());
    close.SetSelection(static_cast<int>(index));
    close.SetEventObject(frame->notebook);
    frame->notebook->GetEventHandler()->ProcessEvent(close);
    // A veto ends this helper before the page is removed, but not the calling test, which goes on
    // and fails at its page count.
    ASSERT_TRUE(close.IsAllowed());
    frame->notebook->DeletePage(index);
    // The page is gone by now, so the index stands for the tab that moved into its place, or for
    // no tab if it was the last.
    wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, frame->notebook->GetId());
    closed.SetSelection(static_cast<int>(index));
    closed.SetEventObject(frame->notebook);
    frame->notebook->GetEventHandler()->ProcessEvent(closed);
    testsupport::Pump(20);
}

// Hands the menu event straight to the frame. The handler has run when ProcessEvent returns, and
// no menu is opened, so the state of the menu item plays no part.
void SendCommand(VorlentFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    testsupport::Pump(10);
}

} // namespace

TEST_F(FrameTest, StartsWithOneModelTabAndReadyStatus)
{
    ASSERT_NE(frame->notebook, nullptr);
    ASSERT_EQ(frame->notebook->GetPageCount(), 1u);
    // The two spaces belong to the text: the format "% d" puts a space before a positive number,
    // so 1 is written as " 1" after the space already there.
    EXPECT_EQ(frame->notebook->GetPageText(0), "Vorlent Model  1");
    EXPECT_EQ(frame->GetTitle(), wxString(L"Vorlent Model  1 \u2014 Vorlent"));
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->host, static_cast<CanvasHost*>(frame));
    EXPECT_EQ(frame->currentCanvas, canvas);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetFieldsCount(), 3);
    EXPECT_EQ(bar->GetStatusText(0), "Ready");
    EXPECT_EQ(bar->GetStatusText(1), "State : OK");
    EXPECT_EQ(bar->GetStatusText(2), "Zoom level : 100%");
    EXPECT_EQ(bar->GetName(), "ID_STATUSBAR");
}

TEST_F(FrameTest, NewModelsAreNumberedOnEvenAfterClosingTabs)
{
    // Numbers come from a running counter, not from the tabs that are open: models 1 and 2 are
    // closed below, and the next one is still 3.
    SendCommand(frame, ID_NEW);
    ASSERT_EQ(frame->notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->notebook->GetPageText(1), "Vorlent Model  2");
    EXPECT_EQ(frame->notebook->GetSelection(), 1);
    EXPECT_EQ(frame->ActiveCanvas()->mode, ID_TOOL_SELECTION);

    // Index 0 both times, because the second tab moves to the front once the first is gone.
    ClosePage(frame, 0);
    ClosePage(frame, 0);
    EXPECT_EQ(frame->notebook->GetPageCount(), 0u);
    EXPECT_EQ(frame->ActiveCanvas(), nullptr);
    EXPECT_EQ(frame->currentCanvas, nullptr);
    EXPECT_FALSE(frame->ribbon->GetPage(0)->IsEnabled());
    // The zoom text keeps its last value.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(2), "Zoom level : 100%");

    // Commands that need a canvas do nothing; a new model works again.
    SendCommand(frame, ID_TOOL_HEXAGON);
    SendCommand(frame, ID_NEW);
    ASSERT_EQ(frame->notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->notebook->GetPageText(0), "Vorlent Model  3");
    EXPECT_NE(frame->ActiveCanvas(), nullptr);
    EXPECT_TRUE(frame->ribbon->GetPage(0)->IsEnabled());
}

TEST_F(FrameTest, NarrowFrameHidesTheRibbon)
{
    // The limit lies between 199 and 200 pixels of frame width. Resizing reaches the ribbon
    // through events, so both checks wait for the change.
    frame->SetSize(wxSize(199, 600));
    ASSERT_TRUE(WaitFor([&] { return !frame->ribbon->IsShown(); }));
    frame->SetSize(wxSize(200, 600));
    ASSERT_TRUE(WaitFor([&] { return frame->ribbon->IsShown(); }));
}

TEST_F(FrameTest, FillStyleFollowsTheActiveCanvas)
{
    VorlentCanvas* first = frame->ActiveCanvas();
    // The first model is filled and the new one is not, so the frame's value has to go to false
    // and back to true as the tabs change.
    first->model->solidColour = true;
    SendCommand(frame, ID_NEW);
    EXPECT_FALSE(frame->solidColour);
    frame->notebook->SetSelection(0);
    testsupport::Pump(20);
    EXPECT_TRUE(frame->solidColour);
}

TEST(FrameDefaults, FirstStartUsesDefaultsAndWritesThemAtExit)
{
    // The file must go before the frame is built, as the constructor reads it. This is why the
    // test makes its own frame instead of using the fixture.
    if (wxFileName::FileExists(ConfigStoreFile()))
        wxRemoveFile(ConfigStoreFile());
    auto* frame = new VorlentFrame();
    // The built-in values, which the model tests check one by one.
    EXPECT_EQ(frame->defaults, ModelDefaults());
    EXPECT_EQ(frame->pictureType, PictureType::Jpeg);
    // Changed after the start, so that the 5 read back below proves that the frame's current
    // values are written, not those it began with.
    frame->defaults.lineWidth = 5;
    delete frame;
    testsupport::Pump(10);

    ASSERT_TRUE(wxFileName::FileExists(ConfigStoreFile()));
    // Reads the file itself, with no global configuration behind it that could supply a missing
    // key.
    wxFileConfig stored(wxEmptyString, wxEmptyString, ConfigStoreFile(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    stored.SetExpandEnvVars(false);
    // The fallbacks here and below, an empty text or 0, differ from the expected values, so a key
    // that was not written fails the test.
    EXPECT_EQ(stored.Read("shapefillcolor", ""), "cyan");
    EXPECT_EQ(stored.Read("clusterfillcolor", ""), "medium orchid");
    EXPECT_EQ(stored.Read("textcolor", ""), "black");
    EXPECT_EQ(stored.Read("linecolor", ""), "black");
    EXPECT_EQ(stored.ReadLong("clustershape", 0), 2);
    EXPECT_EQ(stored.ReadLong("shapefontsize", 0), 12);
    EXPECT_EQ(stored.ReadLong("clusterfontsize", 0), 16);
    EXPECT_EQ(stored.ReadLong("titlefontsize", 0), 18);
    EXPECT_EQ(stored.ReadLong("numberfontsize", 0), 12);
    EXPECT_EQ(stored.ReadLong("linewidth", 0), 5);
}

TEST(FrameDefaults, StoredValuesInEveryColourFormAreRead)
{
    {
        // The block ends before the frame is built, so this store is closed and its values are on
        // disk when the frame reads them.
        std::unique_ptr<wxConfigBase> stored(CreateConfigStore());
        stored->DeleteAll();
        stored->Write("shapefillcolor", "rgb(10, 20, 30)");
        stored->Write("textcolor", "#FF0000");
        stored->Write("clusterfillcolor", "medium orchid");
        // An empty text names no colour, and the line colour is expected to be black.
        stored->Write("linecolor", "");
        stored->Write("titlefontsize", 40L);
        stored->Flush();
    }
    auto* frame = new VorlentFrame();
    EXPECT_EQ(frame->defaults.shapeColour, wxColour(10, 20, 30));
    EXPECT_EQ(frame->defaults.textColour, *wxRED);
    EXPECT_EQ(frame->defaults.clusterColour, wxColour(147, 112, 219));
    EXPECT_EQ(frame->defaults.lineColour, *wxBLACK);
    EXPECT_EQ(frame->defaults.titleFontSize, 40);
    // New canvases take the frame's defaults.
    VorlentCanvas* canvas = frame->ActiveCanvas();
    // This canvas was made while the frame was being built, so the stored values must be read
    // before the first tab is created.
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->model->defaults.shapeColour, wxColour(10, 20, 30));
    EXPECT_EQ(canvas->model->defaults.titleFontSize, 40);
    delete frame;
    testsupport::Pump(10);
    // Comes after the frame is deleted, since the frame writes the file as it goes; removed
    // earlier, it would be back for the next test.
    wxRemoveFile(ConfigStoreFile());
}
