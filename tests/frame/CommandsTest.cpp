// The command dispatcher of the main window: every identifier with and without a model open,
// the tool buttons, the update rules, alignment, collapsing and expanding clusters, the display
// toggles, page set-up and the line-width drop-down kept with the defaults.
#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/cmndata.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/testing.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "TestSupport.h"
#include "app/VorlentApp.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ParamDlg.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"
#include "system/ConfigStore.h"

using testsupport::Pump;
using testsupport::SendCommand;
using testsupport::WaitFor;

namespace {

// Collects the warnings logged while it lives; everything else goes on to the usual target.
class WarningCatcher : public wxLog {
public:
    // SetActiveTarget hands back the target it replaces, and the destructor puts that one back.
    // Catchers must therefore be destroyed in the reverse order of their creation, which local
    // variables guarantee.
    WarningCatcher() { previous = wxLog::SetActiveTarget(this); }
    ~WarningCatcher() override { wxLog::SetActiveTarget(previous); }

    std::vector<wxString> warnings;

protected:
    // Overridden at the record level, so the severity is known before any text is written.
    // Warnings are kept and not shown. Errors, messages and the like are passed to the former
    // target under their own level. Debug and trace output is dropped, and so is everything but
    // warnings when there was no former target.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level == wxLOG_Warning)
            warnings.push_back(msg);
        else if (previous && level != wxLOG_Debug && level != wxLOG_Trace)
            previous->LogTextAtLevel(level, msg);
    }

private:
    // Borrowed, not owned. It is null when no log target was active before.
    wxLog* previous = nullptr;
};

void CloseAllPages(VorlentFrame* frame)
{
    // Page 0 is taken on each round because deleting it moves the next page into its place. The
    // loop ends when the notebook is empty, and does nothing if it was empty at the start.
    while (frame->notebook->GetPageCount() > 0) {
        // Nothing here is worth keeping: close without the question about saving.
        if (auto* canvas = dynamic_cast<VorlentCanvas*>(frame->notebook->GetPage(0)))
            canvas->model->modified = false;
        // The same path as the tab's close button.
        wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->notebook->GetId());
        close.SetSelection(0);
        close.SetEventObject(frame->notebook);
        frame->notebook->GetEventHandler()->ProcessEvent(close);
        // DeletePage does not send the close and closed events by itself, so the loop sends them
        // by hand around it. The order counts: the close handler still finds the page in the
        // notebook, the closed handler runs once it has gone. The answer the close handler leaves
        // in its event is not read, so the page is removed in any case.
        frame->notebook->DeletePage(0);
        wxAuiNotebookEvent closed(wxEVT_AUINOTEBOOK_PAGE_CLOSED, frame->notebook->GetId());
        closed.SetSelection(0);
        closed.SetEventObject(frame->notebook);
        frame->notebook->GetEventHandler()->ProcessEvent(closed);
    }
    Pump(10);
}

// The tool identifiers that show as pressed buttons in the two tool bars.
const int kToolButtons[] = {ID_TOOL_SELECTION, ID_TOOL_CIRCLE,       ID_TOOL_RECTANGLE,
                            ID_TOOL_HEXAGON,   ID_TOOL_FLAT_HEXAGON, ID_TOOL_ROUNDED_RECTANGLE,
                            ID_TOOL_TITLE,     ID_TOOL_LINE,         ID_TOOL_DELETE,
                            ID_TOOL_LINK,      ID_TOOL_BREAK_LINK,   ID_TOOL_ADD_NOTE,
                            ID_TOOL_ERASE_NOTE};

// Asks both bars about every entry of kToolButtons and gathers the pressed ones in a set.
// Comparing that set with one expected identifier proves two things at once: the right button is
// down and none of the others stayed down, on the same bar or on the other one.
std::set<int> PressedTools(VorlentFrame* frame)
{
    std::set<int> pressed;
    for (wxRibbonButtonBar* bar : {frame->shapesBar, frame->actionsBar})
        for (int id : kToolButtons)
            if (frame->IsRibbonButtonToggled(bar, id))
                pressed.insert(id);
    return pressed;
}

// GetItemById gives null for an identifier the bar does not hold, so a tool that lives elsewhere,
// such as a toggle button beside a colour picker, yields false.
bool HasToolButton(VorlentFrame* frame, int id)
{
    return frame->shapesBar->GetItemById(id) || frame->actionsBar->GetItemById(id);
}

// What a command may show. Later means a dialog that belongs to an operation connected
// elsewhere; it may appear and is then cancelled.
enum class Shows { Nothing, Parameters, PageSetup, Message, Later };

// One row of the command table. Both tests that walk the table use the same shows value, so a
// dialog named there, such as ParamDlg for ID_PREFERENCES, must appear with a model open and also
// without one.
struct CommandCase {
    int id;
    Shows shows;
    int tool;           // the tool the active canvas has afterwards, 0 when the command sets none
    bool pressesButton; // goes through the tool buttons even without a canvas
};

// The order of the rows matters when a model is open: they all run in one window, and what a
// command changes is still there for the next. ID_CLUSTER expects its message because nothing has
// been selected by then, and ID_NEW puts a fresh model in front for the rows that follow it. A new
// row should be placed with that in mind.
const CommandCase kCommands[] = {
    {ID_TUTORIAL, Shows::Later, 0, false},
    {ID_PRINT, Shows::Later, 0, false},
    {ID_PRINT_PREVIEW, Shows::Later, 0, false},
    {ID_ABOUT, Shows::Later, 0, false},
    {ID_PREFERENCES, Shows::Parameters, 0, false},
    {ID_CUT, Shows::Nothing, 0, false},
    {ID_COPY, Shows::Later, 0, false},
    {ID_PASTE, Shows::Later, 0, false},
    {ID_TOOL_CIRCLE, Shows::Nothing, ID_TOOL_CIRCLE, true},
    {ID_TOOL_RECTANGLE, Shows::Nothing, ID_TOOL_RECTANGLE, true},
    {ID_TOOL_HEXAGON, Shows::Nothing, ID_TOOL_HEXAGON, true},
    {ID_TOOL_FLAT_HEXAGON, Shows::Nothing, ID_TOOL_FLAT_HEXAGON, true},
    {ID_TOOL_ROUNDED_RECTANGLE, Shows::Nothing, ID_TOOL_ROUNDED_RECTANGLE, true},
    {ID_TOOL_TITLE, Shows::Nothing, ID_TOOL_TITLE, true},
    {ID_UNDO, Shows::Later, 0, false},
    {ID_REDO, Shows::Later, 0, false},
    {ID_TOOL_SELECTION, Shows::Nothing, ID_TOOL_SELECTION, true},
    {ID_TOOL_DELETE, Shows::Nothing, ID_TOOL_DELETE, true},
    {ID_ZOOM_IN, Shows::Later, 0, false},
    {ID_ZOOM_OUT, Shows::Later, 0, false},
    {ID_ZOOM_FIT, Shows::Later, 0, false},
    {ID_TOOL_PANNING, Shows::Nothing, ID_TOOL_PANNING, false},
    {ID_TOOL_LINK, Shows::Later, ID_TOOL_LINK, true},
    {ID_TOOL_BREAK_LINK, Shows::Later, ID_TOOL_BREAK_LINK, true},
    {ID_TOOL_ADD_NOTE, Shows::Later, ID_TOOL_ADD_NOTE, false},
    {ID_TOOL_ERASE_NOTE, Shows::Later, ID_TOOL_ERASE_NOTE, false},
    {ID_CLUSTER, Shows::Message, 0, false},
    {ID_UNCLUSTER, Shows::Later, ID_TOOL_SELECTION, false},
    {ID_GROUP, Shows::Later, ID_TOOL_SELECTION, false},
    {ID_UNGROUP, Shows::Later, ID_TOOL_SELECTION, false},
    {ID_REORGANISE, Shows::Later, ID_TOOL_SELECTION, false},
    {ID_COLLAPSE_ALL, Shows::Nothing, 0, false},
    {ID_EXPAND_ALL, Shows::Nothing, 0, false},
    {ID_DISTILL, Shows::Later, 0, false},
    {ID_BRAINSTORMING, Shows::Later, 0, false},
    {ID_KEYBOARD_SHORTCUTS, Shows::Later, 0, false},
    {ID_ALL_FUNCTIONS, Shows::Later, 0, false},
    {ID_NEW_WITH_SHAPES, Shows::Later, 0, false},
    {ID_NEW, Shows::Nothing, ID_TOOL_SELECTION, false},
    {ID_SAVE, Shows::Later, 0, false},
    {ID_SAVE_AS, Shows::Later, 0, false},
    {ID_SAVE_PICTURE, Shows::Later, 0, false},
    {ID_SAVE_BMP, Shows::Later, 0, false},
    {ID_SAVE_GIF, Shows::Later, 0, false},
    {ID_SAVE_PNG, Shows::Later, 0, false},
    {ID_SAVE_JPEG, Shows::Later, 0, false},
    {ID_SAVE_XPM, Shows::Later, 0, false},
    {ID_SAVE_TIFF, Shows::Later, 0, false},
    {ID_SAVE_TEXT, Shows::Later, 0, false},
    {ID_PROPERTIES, Shows::Later, 0, false},
    {ID_OPEN, Shows::Later, 0, false},
    {ID_OPEN_TEMPLATE, Shows::Later, 0, false},
    {ID_TOOL_SHAPE_COLOUR, Shows::Nothing, ID_TOOL_SHAPE_COLOUR, false},
    {ID_TOOL_TEXT_COLOUR, Shows::Nothing, ID_TOOL_TEXT_COLOUR, false},
    {ID_CLUSTER_RECTANGLE, Shows::Later, 0, false},
    {ID_CLUSTER_ROUNDED, Shows::Later, 0, false},
    {ID_CLUSTER_ELLIPSE, Shows::Later, 0, false},
    {ID_FULL_SCREEN, Shows::Nothing, 0, false},
    {ID_SHOW_ICONS, Shows::Nothing, 0, false},
    {ID_SHOW_NUMBERS, Shows::Nothing, 0, false},
    {ID_TOOL_STAIRS_ARROW, Shows::Nothing, ID_TOOL_STAIRS_ARROW, false},
    {ID_TOOL_CURVED_ARROW, Shows::Nothing, ID_TOOL_CURVED_ARROW, false},
    {ID_TOOL_STRAIGHT_ARROW, Shows::Nothing, ID_TOOL_STRAIGHT_ARROW, false},
    {ID_IMPORT_TEXT, Shows::Later, 0, false},
    {ID_IMPORT_OUTLINE, Shows::Later, 0, false},
    {ID_EXPORT_OUTLINE, Shows::Later, 0, false},
    {ID_TOOL_LINE, Shows::Nothing, ID_TOOL_LINE, false},
    {ID_PARAMETERS, Shows::Parameters, 0, false},
    {ID_SNAP, Shows::Nothing, 0, false},
    {ID_ALIGN_LEFT, Shows::Nothing, 0, false},
    {ID_ALIGN_HCENTRE, Shows::Nothing, 0, false},
    {ID_ALIGN_RIGHT, Shows::Nothing, 0, false},
    {ID_ALIGN_TOP, Shows::Nothing, 0, false},
    {ID_ALIGN_VCENTRE, Shows::Nothing, 0, false},
    {ID_ALIGN_BOTTOM, Shows::Nothing, 0, false},
    {ID_PAGE_SETUP, Shows::PageSetup, 0, false},
    {ID_CHECK_UPDATES, Shows::Later, 0, false},
    {ID_HOW_TO, Shows::Later, 0, false},
    {ID_LINE_1PX, Shows::Nothing, ID_TOOL_LINE, false},
    {ID_LINE_2PX, Shows::Nothing, ID_TOOL_LINE, false},
    {ID_LINE_5PX, Shows::Nothing, ID_TOOL_LINE, false},
    {ID_LINE_10PX, Shows::Nothing, ID_TOOL_LINE, false},
};

// Sends one command with the dialogs it may show answered by Cancel (OK for a message box).
void Dispatch(VorlentFrame* frame, const CommandCase& c)
{
    // While the hook lives it answers modal dialogs in place of the user, in the order of the
    // expectations added to it. A dialog that matches none of them is reported as a failure, so
    // Shows::Nothing, which adds none, allows no dialog at all.
    wxTestingModalHook hook(__FILE__, __LINE__, "Dispatch");
    // The hook stores the address of an expectation, not a copy. They are therefore all made here
    // as named locals, outside the switch, so that they are still alive when the command runs and
    // when the unmet ones are looked up.
    wxExpectDismissableModal<ParamDlg> parameters(wxID_CANCEL);
    wxExpectDismissableModal<wxPageSetupDialogBase> pageSetup(wxID_CANCEL);
    wxExpectModal<wxMessageDialog> message(wxOK);
    // Optional makes a dialog allowed but not required. Two of them cover a command that asks one
    // question after another; a third dialog would be a failure.
    const auto later1 = wxExpectAny(wxID_CANCEL).Optional();
    const auto later2 = wxExpectAny(wxID_CANCEL).Optional();
    switch (c.shows) {
    case Shows::Parameters:
        hook.AddExpectation(parameters);
        break;
    case Shows::PageSetup:
        hook.AddExpectation(pageSetup);
        break;
    case Shows::Message:
        hook.AddExpectation(message);
        break;
    case Shows::Later:
        hook.AddExpectation(later1);
        hook.AddExpectation(later2);
        break;
    case Shows::Nothing:
        break;
    }
    SendCommand(frame, c.id);
    // Reports the required dialogs that never came up. Without this call a command that silently
    // stopped showing its dialog would still pass.
    hook.CheckUnmetExpectations();
}

} // namespace

// Deletes the configuration file if there is one. The check comes first because wxRemoveFile logs
// an error when it has nothing to remove.
static void RemoveStoredDefaults()
{
    if (wxFileName::FileExists(ConfigStoreFile()))
        wxRemoveFile(ConfigStoreFile());
}

// A main window that starts from the built-in defaults and leaves none of its own behind.
class CommandTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Must come before the base class sets up the main window, which would otherwise start
        // with values stored by an earlier run.
        RemoveStoredDefaults();
        FrameTest::SetUp();
    }
    void TearDown() override
    {
        // The window saves its defaults when it is destroyed, so the file can be removed for good
        // only after the base class has finished.
        FrameTest::TearDown();
        RemoveStoredDefaults();
    }
};

TEST_F(CommandTest, EveryCommandRunsWithAModelOpen)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    // Two shapes, neither of them selected, give the element tools something to work on while
    // ID_CLUSTER still finds an empty selection.
    canvas->model->AddRectangle(wxPoint(100, 100), 0);
    canvas->model->AddHexagon(wxPoint(400, 300));

    for (const CommandCase& c : kCommands) {
        // Adds the command identifier to each failure raised in this round, including those from
        // inside Dispatch; otherwise a failing row could not be told from the others.
        SCOPED_TRACE(c.id);
        WarningCatcher log;
        Dispatch(frame, c);
        // The streamed part is evaluated only when the expectation fails. That is why front() may
        // stand here although the vector is normally empty.
        EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
        // Looked up again after each command, since ID_NEW brings another canvas to the front and
        // the one fetched at the top is then no longer the active one.
        VorlentCanvas* active = frame->ActiveCanvas();
        ASSERT_NE(active, nullptr);
        if (c.tool) {
            // The tool is kept in two places, in the canvas as its mode and in the frame as
            // currentTool. They have to agree after each command that sets a tool.
            EXPECT_EQ(active->mode, c.tool);
            EXPECT_EQ(frame->currentTool, c.tool);
            // Exactly the tool's own button is down, and none when it has no button.
            std::set<int> expected;
            if (HasToolButton(frame, c.tool))
                expected.insert(c.tool);
            EXPECT_EQ(PressedTools(frame), expected);
            // The two colour tools have toggle buttons outside the bars, so PressedTools cannot
            // see them. Each must be down for its own tool and up for any other, which also shows
            // that choosing another tool releases them.
            EXPECT_EQ(frame->shapeColourButton->GetValue(), c.tool == ID_TOOL_SHAPE_COLOUR);
            EXPECT_EQ(frame->textColourButton->GetValue(), c.tool == ID_TOOL_TEXT_COLOUR);
        }
    }
    // ID_FULL_SCREEN is one of the rows and nothing after it switches back, so the window is
    // returned to its normal state before the fixture takes it down.
    if (frame->IsFullScreen())
        frame->ShowFullScreen(false);
}

TEST_F(CommandTest, EveryCommandRunsWithoutAModel)
{
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.id);
        // Repeated for each row, because a command such as ID_NEW opens a page and the following
        // row would then run with a model.
        CloseAllPages(frame);
        ASSERT_EQ(frame->ActiveCanvas(), nullptr);
        // Read afresh in each round: some rows change currentTool even without a canvas, so a
        // value taken once before the loop would soon be out of date.
        const int toolBefore = frame->currentTool;
        WarningCatcher log;
        Dispatch(frame, c);
        EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
        if (c.pressesButton) {
            // The button goes down; with no canvas to take the tool the current tool stays.
            EXPECT_EQ(PressedTools(frame), std::set<int>{c.id});
            EXPECT_EQ(frame->currentTool, toolBefore);
        }
        // These four do become the current tool with no model open, unlike the rows marked
        // pressesButton, for which currentTool has to stay as it was.
        if (c.id == ID_TOOL_ADD_NOTE || c.id == ID_TOOL_ERASE_NOTE ||
            c.id == ID_TOOL_SHAPE_COLOUR || c.id == ID_TOOL_TEXT_COLOUR) {
            EXPECT_EQ(frame->currentTool, c.id);
        }
    }
    if (frame->IsFullScreen())
        frame->ShowFullScreen(false);
}

TEST_F(CommandTest, OnlyUnknownIdentifiersAreReported)
{
    // Identifiers that belong to dialogs or to nothing at all.
    for (int id : {4999, 5000, 6027, 6051, 6054, 6055, 6059, 6062, 6070, 6079, 6089, 6096}) {
        // A new catcher for each identifier starts with an empty list, so the count below belongs
        // to this one command.
        WarningCatcher log;
        SendCommand(frame, id);
        // Exactly one warning: none would mean the identifier was silently accepted, two that it
        // was reported twice. The assertion also stops the test before element 0 is read from an
        // empty list.
        ASSERT_EQ(log.warnings.size(), 1u) << id;
        EXPECT_EQ(log.warnings[0], wxString::Format("Commande inconnue : ID = %d", id));
    }
}

TEST_F(CommandTest, QuitClosesTheWindowThroughItsCloseHandler)
{
    // A weak reference turns null when the window is destroyed, which makes the end of the window
    // observable without touching a deleted object.
    wxWeakRef<wxFrame> alive(frame);
    SendCommand(frame, ID_QUIT);
    // A top-level window is usually destroyed some time after its close handler has run, not
    // within the call, so the test waits for it.
    ASSERT_TRUE(WaitFor([&] { return !alive; }));
    // The window has deleted itself. Clearing the fixture's pointer keeps TearDown from working
    // with a window that no longer exists.
    frame = nullptr;
}

TEST_F(CommandTest, ToolButtonsFollowClicksOnTheRibbon)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    // The element tools wait for something to work on.
    canvas->model->AddRectangle(wxPoint(200, 200), 0);
    // The update rules decide which buttons are enabled. They are run now so that the new
    // rectangle has switched on the element tools before they are clicked; a disabled button would
    // ignore the mouse.
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxUIActionSimulator sim;
    // Clicks a ribbon button with the real pointer, converting the bar's own coordinates to the
    // screen's. The assertion inside leaves only this lambda, not the test, so after an empty
    // rectangle the expectations that follow still run and fail as well.
    auto click = [&](wxRibbonButtonBar* bar, int id) {
        const wxRect r = bar->GetItemRect(id);
        ASSERT_FALSE(r.IsEmpty()) << id;
        // The left part of the button, away from a drop-down arrow.
        sim.MouseMove(bar->ClientToScreen(wxPoint(r.x + 8, r.y + r.height / 3)));
        Pump(30);
        sim.MouseClick();
        Pump(60);
    };

    click(frame->shapesBar, ID_TOOL_HEXAGON);
    EXPECT_EQ(canvas->mode, ID_TOOL_HEXAGON);
    EXPECT_EQ(PressedTools(frame), std::set<int>{ID_TOOL_HEXAGON});

    // A second click on the pressed tool keeps it pressed: the tool has not changed.
    click(frame->shapesBar, ID_TOOL_HEXAGON);
    EXPECT_EQ(canvas->mode, ID_TOOL_HEXAGON);
    EXPECT_EQ(PressedTools(frame), std::set<int>{ID_TOOL_HEXAGON});

    // Between the two bars only one tool is ever down.
    click(frame->actionsBar, ID_TOOL_LINK);
    EXPECT_EQ(canvas->mode, ID_TOOL_LINK);
    EXPECT_EQ(PressedTools(frame), std::set<int>{ID_TOOL_LINK});
    click(frame->shapesBar, ID_TOOL_RECTANGLE);
    EXPECT_EQ(canvas->mode, ID_TOOL_RECTANGLE);
    EXPECT_EQ(PressedTools(frame), std::set<int>{ID_TOOL_RECTANGLE});

    // The Line button is split; its main part selects the line tool.
    click(frame->shapesBar, ID_TOOL_LINE);
    EXPECT_EQ(canvas->mode, ID_TOOL_LINE);
    EXPECT_EQ(PressedTools(frame), std::set<int>{ID_TOOL_LINE});

    // The colour tool is a plain toggle button beside the picker.
    const wxRect b = frame->shapeColourButton->GetScreenRect();
    // The rectangle is already in screen coordinates, so its centre needs no conversion, unlike
    // the ribbon buttons above.
    sim.MouseMove(b.GetPosition() + wxPoint(b.width / 2, b.height / 2));
    Pump(30);
    sim.MouseClick();
    Pump(60);
    EXPECT_EQ(canvas->mode, ID_TOOL_SHAPE_COLOUR);
    EXPECT_TRUE(frame->shapeColourButton->GetValue());
    // Choosing a tool outside the bars must release the ribbon button that was down, here
    // ID_TOOL_LINE.
    EXPECT_TRUE(PressedTools(frame).empty());

    // Changing tabs shows the tool of the model in front.
    SendCommand(frame, ID_NEW);
    Pump(20);
    EXPECT_EQ(PressedTools(frame), std::set<int>{ID_TOOL_SELECTION});
    EXPECT_FALSE(frame->shapeColourButton->GetValue());
    // SetSelection sends the page-changed event, as a click on the tab would; ChangeSelection
    // would switch the page without it and the frame would not learn of the change.
    frame->notebook->SetSelection(0);
    Pump(20);
    // The first canvas kept its own tool while the other tab was in front, and the frame takes it
    // over again together with the pressed state of the toggle button.
    EXPECT_EQ(frame->currentTool, ID_TOOL_SHAPE_COLOUR);
    EXPECT_TRUE(frame->shapeColourButton->GetValue());
}

TEST_F(CommandTest, LineWidthDropDownItemsSetTheWidthAndTheLineTool)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    const struct {
        int id;
        int width;
    } cases[] = {{ID_LINE_1PX, 1}, {ID_LINE_2PX, 2}, {ID_LINE_5PX, 5}, {ID_LINE_10PX, 10}};
    for (const auto& c : cases) {
        // Leaves the line tool first. Without this the tool would already be ID_TOOL_LINE from the
        // second row on, and a width command that forgot to select it would go unnoticed.
        SendCommand(frame, ID_TOOL_SELECTION);
        SendCommand(frame, c.id);
        EXPECT_EQ(frame->defaults.lineWidth, c.width);
        EXPECT_EQ(canvas->mode, ID_TOOL_LINE);
        EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->shapesBar, ID_TOOL_LINE));
    }
}

TEST_F(CommandTest, LineDropDownOpensUnderTheButtonAndItsChoiceArrives)
{
    const wxRect r = frame->shapesBar->GetItemRect(ID_TOOL_LINE);
    ASSERT_FALSE(r.IsEmpty());
    wxUIActionSimulator sim;
    // While the menu is up its own loop runs; this timer picks the third item there.
    wxTimer chooser;
    // Counts the timer's runs, so that the wait further down can tell a timer that never ran from
    // a menu choice that did not arrive.
    int fired = 0;
    // Counts on a menu that opens with no item highlighted: the first Down then lands on the first
    // item and the third Down on the third, whose width is 5. Adding or moving items in the menu
    // changes what these keys choose.
    chooser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++fired;
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    // Started before the click, because once the menu is open the code below may not go on until
    // it closes. The delay leaves time for the pointer to move and the menu to open; keys sent
    // earlier would miss it.
    chooser.StartOnce(400);
    // The arrow is at the right end of the small button, or at the bottom of a large one.
    const wxPoint arrow = r.height > r.width ? wxPoint(r.x + r.width / 2, r.GetBottom() - 4)
                                             : wxPoint(r.GetRight() - 4, r.y + r.height / 2);
    sim.MouseMove(frame->shapesBar->ClientToScreen(arrow));
    Pump(30);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
    // The choice reaches the frame as a command of its own, so the width is waited for rather than
    // read at once.
    ASSERT_TRUE(WaitFor([&] { return frame->defaults.lineWidth == 5; }));
    EXPECT_EQ(frame->ActiveCanvas()->mode, ID_TOOL_LINE);
}

TEST(FrameCommands, LineWidthFromTheDropDownIsSavedAtExit)
{
    RemoveStoredDefaults();
    // Created without the fixture, since the window has to be destroyed in the middle of the test
    // to make it write its defaults.
    auto* frame = new VorlentFrame();
    SendCommand(frame, ID_LINE_10PX);
    EXPECT_EQ(frame->defaults.lineWidth, 10);
    // Destroying the window is what stores the defaults; the file is read only after this.
    delete frame;
    Pump(10);
    // Opens the same file with a configuration object of its own, local file only, so the value
    // comes from the disk and not from anything still in memory.
    wxFileConfig stored(wxEmptyString, wxEmptyString, ConfigStoreFile(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    // The fallback 0 is not one of the four widths, so a missing entry cannot be taken for a
    // stored one.
    EXPECT_EQ(stored.ReadLong("linewidth", 0), 10);
    // Nothing was changed through stored, so its destructor has nothing to write and does not
    // bring the file back.
    RemoveStoredDefaults();
}

TEST_F(CommandTest, PictureTypeFromTheDropDownStaysForPlainSaveAsPicture)
{
    // The starting value matters for the table: Bmp comes first and differs from it, so the first
    // row already shows a change.
    EXPECT_EQ(frame->pictureType, PictureType::Jpeg);
    const struct {
        int id;
        PictureType type;
    } cases[] = {{ID_SAVE_BMP, PictureType::Bmp}, {ID_SAVE_GIF, PictureType::Gif},
                 {ID_SAVE_PNG, PictureType::Png}, {ID_SAVE_JPEG, PictureType::Jpeg},
                 {ID_SAVE_XPM, PictureType::Xpm}, {ID_SAVE_TIFF, PictureType::Tiff}};
    for (const auto& c : cases) {
        // The file dialog, if one appears, is cancelled. The type must be kept all the same, so it
        // may not depend on a picture really being saved.
        wxTEST_DIALOG(SendCommand(frame, c.id), wxExpectAny(wxID_CANCEL).Optional());
        EXPECT_EQ(frame->pictureType, c.type) << c.id;
    }
    // The plain command names no type. It must leave the last one chosen, Tiff from the final row,
    // and not fall back to Jpeg.
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_PICTURE), wxExpectAny(wxID_CANCEL).Optional());
    EXPECT_EQ(frame->pictureType, PictureType::Tiff);
}

TEST_F(CommandTest, ClusterShapeFromTheDropDownIsKept)
{
    const struct {
        int id;
        int style;
    } cases[] = {{ID_CLUSTER_RECTANGLE, 3}, {ID_CLUSTER_ROUNDED, 2}, {ID_CLUSTER_ELLIPSE, 4}};
    for (const auto& c : cases) {
        // As with the picture types, the style must reach the defaults even when a dialog shown by
        // the command is cancelled.
        wxTEST_DIALOG(SendCommand(frame, c.id), wxExpectAny(wxID_CANCEL).Optional());
        EXPECT_EQ(frame->defaults.clusterShape, c.style);
    }
}

TEST_F(CommandTest, CreateClusterWithoutSelectionSaysSo)
{
    // The expectation is not optional, so the test fails if no message box appears. Describe
    // supplies the text for the failure report; it does not compare the wording of the box.
    wxTEST_DIALOG(SendCommand(frame, ID_CLUSTER),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe(
                      "You must select at least one shape to create a cluster"));
}

// ---------------------------------------------------------------------------------------------
// Update rules

class UpdateRulesTest : public CommandTest {
protected:
    // One whole pass, as the toolkit makes when it goes idle.
    void UpdateAll()
    {
        // Runs the update handlers of the frame and all its children at once, so a test need not
        // wait for the application to become idle.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        Pump(10);
    }
    bool Enabled(wxRibbonButtonBar* bar, int id) { return frame->IsRibbonButtonEnabled(bar, id); }
    // The identifier must belong to an item of the menu bar: FindItem returns null for any other,
    // and the result is used unchecked.
    bool MenuEnabled(int id) { return frame->GetMenuBar()->FindItem(id)->IsEnabled(); }
    // Takes every child window of the panel as an alignment button. A label or another control
    // added to the panel would be included and would upset the count checked by the alignment
    // test.
    std::vector<wxWindow*> AlignButtons()
    {
        std::vector<wxWindow*> buttons;
        for (wxWindow* w : frame->alignPanel->GetChildren())
            buttons.push_back(w);
        return buttons;
    }
};

TEST_F(UpdateRulesTest, SaveButtonsFollowTheModifiedFlag)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    canvas->model->AddRectangle(wxPoint(100, 100), 0);

    // Set by hand, because adding a shape may itself count as a change and the first half needs a
    // model that has content but no unsaved edits.
    canvas->model->modified = false;
    UpdateAll();
    EXPECT_FALSE(Enabled(frame->saveBar, ID_SAVE));
    EXPECT_FALSE(Enabled(frame->saveBar, ID_SAVE_AS));
    // The exports need a model with something in it, changed or not.
    EXPECT_TRUE(Enabled(frame->saveBar, ID_SAVE_PICTURE));
    EXPECT_TRUE(Enabled(frame->saveBar, ID_SAVE_TEXT));

    canvas->model->modified = true;
    UpdateAll();
    EXPECT_TRUE(Enabled(frame->saveBar, ID_SAVE));
    EXPECT_TRUE(Enabled(frame->saveBar, ID_SAVE_AS));

    // An empty model has nothing to export.
    SendCommand(frame, ID_NEW);
    UpdateAll();
    EXPECT_FALSE(Enabled(frame->saveBar, ID_SAVE));
    EXPECT_FALSE(Enabled(frame->saveBar, ID_SAVE_PICTURE));
    EXPECT_FALSE(Enabled(frame->saveBar, ID_SAVE_TEXT));

    // Back on the changed model, one event of any kind brings the buttons back.
    frame->notebook->SetSelection(0);
    // A single event for ID_SAVE_TEXT is sent in place of a full pass, yet ID_SAVE is checked too:
    // the handler has to refresh the save buttons as a group.
    wxUpdateUIEvent event(ID_SAVE_TEXT);
    frame->GetEventHandler()->ProcessEvent(event);
    EXPECT_TRUE(Enabled(frame->saveBar, ID_SAVE));
    EXPECT_TRUE(Enabled(frame->saveBar, ID_SAVE_TEXT));
}

TEST_F(UpdateRulesTest, PasteFollowsTheClipboard)
{
    // The clipboard is a static member that outlives the window, so content left by another test
    // would show here. The test relies on finding it empty and empties it again at the end.
    ASSERT_TRUE(VorlentCanvas::clipboard.empty());
    UpdateAll();
    EXPECT_FALSE(Enabled(frame->actionsBar, ID_PASTE));

    VorlentCanvas::clipboard.Add(new Shape(wxPoint(10, 10), 0, nullptr));
    UpdateAll();
    EXPECT_TRUE(Enabled(frame->actionsBar, ID_PASTE));

    // The clipboard is shared: another model sees the same content.
    SendCommand(frame, ID_NEW);
    UpdateAll();
    EXPECT_TRUE(Enabled(frame->actionsBar, ID_PASTE));

    VorlentCanvas::clipboard.Clear();
    UpdateAll();
    EXPECT_FALSE(Enabled(frame->actionsBar, ID_PASTE));
}

TEST_F(UpdateRulesTest, AlignmentNeedsTwoSelectedShapes)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(400, 100), 0);
    const std::vector<wxWindow*> buttons = AlignButtons();
    // One button for each alignment command: left, centre and right, then top, middle and bottom.
    // The count also keeps allAre from passing on an empty list.
    ASSERT_EQ(buttons.size(), 6u);
    // True when every button has the given state. A mixed row gives false for both arguments, so
    // allAre(false) says more than the opposite of allAre(true).
    auto allAre = [&](bool enabled) {
        for (wxWindow* w : buttons)
            if (w->IsEnabled() != enabled)
                return false;
        return true;
    };

    UpdateAll();
    EXPECT_TRUE(allAre(false));
    canvas->model->Select(a);
    UpdateAll();
    EXPECT_TRUE(allAre(false));
    canvas->model->Select(b);
    UpdateAll();
    EXPECT_TRUE(allAre(true));
    EXPECT_TRUE(Enabled(frame->actionsBar, ID_COPY));
    // Passing null clears the whole selection, not one shape.
    canvas->model->Unselect(nullptr);
    UpdateAll();
    EXPECT_TRUE(allAre(false));
    EXPECT_FALSE(Enabled(frame->actionsBar, ID_COPY));
}

TEST_F(UpdateRulesTest, ElementCommandsNeedElements)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    UpdateAll();
    for (int id : {ID_TOOL_DELETE, ID_TOOL_LINK, ID_TOOL_BREAK_LINK, ID_TOOL_ADD_NOTE,
                   ID_TOOL_ERASE_NOTE, ID_PROPERTIES}) {
        EXPECT_FALSE(Enabled(frame->actionsBar, id)) << id;
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
    EXPECT_FALSE(Enabled(frame->clusterBar, ID_CLUSTER));
    // Zooming to fit and the magnet need an open model but no elements, so they stay enabled on
    // the empty one.
    EXPECT_TRUE(Enabled(frame->zoomBar, ID_ZOOM_FIT));
    EXPECT_TRUE(Enabled(frame->magnetBar, ID_SNAP));

    canvas->model->AddCircle(wxPoint(200, 200));
    UpdateAll();
    for (int id : {ID_TOOL_DELETE, ID_TOOL_LINK, ID_TOOL_BREAK_LINK, ID_TOOL_ADD_NOTE,
                   ID_TOOL_ERASE_NOTE, ID_PROPERTIES}) {
        EXPECT_TRUE(Enabled(frame->actionsBar, id)) << id;
        EXPECT_TRUE(MenuEnabled(id)) << id;
    }
    EXPECT_TRUE(Enabled(frame->clusterBar, ID_CLUSTER));
    // Cluster commands wait for a cluster.
    for (int id : {ID_COLLAPSE_ALL, ID_EXPAND_ALL, ID_DISTILL}) {
        EXPECT_FALSE(Enabled(frame->developBar, id)) << id;
        EXPECT_FALSE(MenuEnabled(id)) << id;
    }
    EXPECT_FALSE(MenuEnabled(ID_UNCLUSTER));

    // Built by hand instead of through ID_CLUSTER, which needs a selection. The cluster gets its
    // model pointer and is entered in the model's list, and that is enough for the rules: it has
    // no members here.
    auto* cluster = new Cluster(wxPoint(500, 500), 2);
    cluster->model = canvas->model.get();
    canvas->model->clusters.push_back(cluster);
    UpdateAll();
    for (int id : {ID_COLLAPSE_ALL, ID_EXPAND_ALL, ID_DISTILL}) {
        EXPECT_TRUE(Enabled(frame->developBar, id)) << id;
        EXPECT_TRUE(MenuEnabled(id)) << id;
    }
    EXPECT_TRUE(MenuEnabled(ID_UNCLUSTER));
}

TEST_F(UpdateRulesTest, WithoutAModelSavingAndDevelopingAreOff)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    auto* cluster = new Cluster(wxPoint(500, 500), 2);
    cluster->model = canvas->model.get();
    canvas->model->clusters.push_back(cluster);
    canvas->model->modified = true;
    UpdateAll();
    // Both commands are first shown to be enabled, so that finding them disabled afterwards can be
    // put down to the closed pages.
    ASSERT_TRUE(Enabled(frame->saveBar, ID_SAVE));
    ASSERT_TRUE(Enabled(frame->developBar, ID_COLLAPSE_ALL));

    CloseAllPages(frame);
    UpdateAll();
    for (int id : {ID_SAVE, ID_SAVE_AS, ID_SAVE_PICTURE, ID_SAVE_TEXT})
        EXPECT_FALSE(Enabled(frame->saveBar, id)) << id;
    for (int id : {ID_COLLAPSE_ALL, ID_EXPAND_ALL, ID_DISTILL})
        EXPECT_FALSE(Enabled(frame->developBar, id)) << id;
    EXPECT_FALSE(Enabled(frame->magnetBar, ID_SNAP));
}

TEST_F(UpdateRulesTest, ToggleButtonsShowTheFlagsOfTheModelInFront)
{
    VorlentCanvas* first = frame->ActiveCanvas();
    // One toggle each from the starting state: magnet and numbers go from off to on, icons from on
    // to off. With the flags set both ways, a button that merely stayed down or up would be
    // noticed.
    SendCommand(frame, ID_SNAP);
    SendCommand(frame, ID_SHOW_NUMBERS);
    SendCommand(frame, ID_SHOW_ICONS);
    EXPECT_TRUE(first->magnet);
    EXPECT_TRUE(first->view.showNumbers);
    EXPECT_FALSE(first->view.showIcons);
    // Checked without UpdateAll, so the commands themselves must bring the buttons up to date.
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->magnetBar, ID_SNAP));
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_NUMBERS));
    EXPECT_FALSE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_ICONS));

    // The new model has its own flags in their starting state, the reverse of the first one's. The
    // buttons must turn over with the tab and turn back when the first model returns.
    SendCommand(frame, ID_NEW);
    UpdateAll();
    EXPECT_FALSE(frame->IsRibbonButtonToggled(frame->magnetBar, ID_SNAP));
    EXPECT_FALSE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_NUMBERS));
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_ICONS));

    frame->notebook->SetSelection(0);
    UpdateAll();
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->magnetBar, ID_SNAP));
    EXPECT_TRUE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_NUMBERS));
    EXPECT_FALSE(frame->IsRibbonButtonToggled(frame->iconsBar, ID_SHOW_ICONS));
}

// ---------------------------------------------------------------------------------------------
// Actions of the frame

TEST_F(CommandTest, ShowIconsReachesEveryShapeAndClusterMember)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Shape* loose = canvas->model->AddRectangle(wxPoint(50, 50), 0);
    auto* cluster = new Cluster(wxPoint(300, 300), 2);
    cluster->model = canvas->model.get();
    canvas->model->clusters.push_back(cluster);
    Shape* member = canvas->model->AddCircle(wxPoint(350, 350));
    cluster->AddMember(member);

    // The command flips the flag of the view and hands the new value on to the shapes, which each
    // keep a copy in iconsShown. Both the loose shape and the one inside the cluster have to
    // follow, in both directions.
    SendCommand(frame, ID_SHOW_ICONS);
    EXPECT_FALSE(canvas->view.showIcons);
    EXPECT_FALSE(loose->iconsShown);
    EXPECT_FALSE(member->iconsShown);
    SendCommand(frame, ID_SHOW_ICONS);
    EXPECT_TRUE(loose->iconsShown);
    EXPECT_TRUE(member->iconsShown);
}

struct AlignCase {
    int id;
    wxRect moved; // where the second shape ends
};

// Found by GoogleTest through the type of its argument, so it has to stay in the same namespace as
// AlignCase. It names the command in failure reports in place of a dump of the structure's bytes.
void PrintTo(const AlignCase& c, std::ostream* out)
{
    *out << "command " << c.id;
}

class AlignmentTest : public CommandTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, SecondShapeLinesUpOnTheFirstSelected)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Shape* reference = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    Shape* other = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    // The rectangles are overwritten after the shapes are made, so the results do not depend on
    // the default size or placing of a new shape. Sizes that differ, some of them odd, bring out
    // the rounding.
    reference->rect = wxRect(100, 200, 20, 30);
    other->rect = wxRect(7, 9, 11, 5);
    // Selected first, and so the shape the other one is aligned to.
    canvas->model->Select(reference);
    canvas->model->Select(other);
    canvas->model->modified = false;

    SendCommand(frame, GetParam().id);
    // The far edges are matched by adding the reference's size and taking off the shape's own:
    // right gives 100 + 20 - 11 = 109, bottom gives 200 + 30 - 5 = 225. The whole rectangle is
    // compared, so a change of size or a move along the other axis fails too.
    EXPECT_EQ(other->rect, GetParam().moved);
    EXPECT_EQ(reference->rect, wxRect(100, 200, 20, 30));
    // Moved shapes are an edit: the model must be saved (it was left unmarked once, and the
    // moves were lost on close without a question).
    EXPECT_TRUE(canvas->model->modified);
}

// Reference (100, 200, 20, 30); the other shape starts at (7, 9, 11, 5).
INSTANTIATE_TEST_SUITE_P(Displacements, AlignmentTest,
                         ::testing::Values(AlignCase{ID_ALIGN_LEFT, wxRect(100, 9, 11, 5)},
                                           // (200 + 20 - 1) / 2 - 11 / 2 = 104
                                           AlignCase{ID_ALIGN_HCENTRE, wxRect(104, 9, 11, 5)},
                                           AlignCase{ID_ALIGN_RIGHT, wxRect(109, 9, 11, 5)},
                                           AlignCase{ID_ALIGN_TOP, wxRect(7, 200, 11, 5)},
                                           // (400 + 30 - 1) / 2 - 5 / 2 = 212
                                           AlignCase{ID_ALIGN_VCENTRE, wxRect(7, 212, 11, 5)},
                                           AlignCase{ID_ALIGN_BOTTOM, wxRect(7, 225, 11, 5)}));

TEST_F(CommandTest, CentringUsesIntegerDivisionTowardsZero)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Shape* reference = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    Shape* other = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    canvas->model->Select(reference);
    canvas->model->Select(other);

    // A reference 20 wide at 0 and a shape 11 wide: dx = 4 - x.
    reference->rect = wxRect(0, 0, 20, 20);
    // The centre of the reference is (0 + 20 - 1) / 2 = 9, half the shape is 11 / 2 = 5, and 9 - 5
    // = 4. The old position 50 drops out of the result.
    other->rect = wxRect(50, 0, 11, 11);
    SendCommand(frame, ID_ALIGN_HCENTRE);
    EXPECT_EQ(other->rect.x, 4);

    // Left of the origin the halves round towards zero: (-42 + 20 - 1) / 2 = -11, not -12.
    reference->rect = wxRect(-21, -21, 20, 20);
    SendCommand(frame, ID_ALIGN_HCENTRE);
    // The centre -11 less half the width, 11 / 2 = 5, is -16. Rounding down would give -12 - 5 =
    // -17, so replacing the division with a floor or a shift would show up here.
    EXPECT_EQ(other->rect.x, -16);
    SendCommand(frame, ID_ALIGN_VCENTRE);
    EXPECT_EQ(other->rect.y, -16);
}

TEST_F(CommandTest, AlignmentFollowsSelectionOrderNotPosition)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Shape* first = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    Shape* second = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    Shape* third = canvas->model->AddRectangle(wxPoint(0, 0), 0);
    // The first shape selected is neither the leftmost nor the rightmost: the others stand at 50
    // and 600. A reference chosen by position would lead to other results than 300.
    first->rect = wxRect(300, 10, 40, 40);
    second->rect = wxRect(50, 100, 40, 40);
    third->rect = wxRect(600, 200, 40, 40);

    // One shape alone does not move.
    canvas->model->Select(second);
    SendCommand(frame, ID_ALIGN_LEFT);
    EXPECT_EQ(second->rect.x, 50);

    // Empties the selection so that the shape selected next becomes its first entry, and with it
    // the reference.
    canvas->model->Unselect(nullptr);
    canvas->model->Select(first);
    canvas->model->Select(second);
    canvas->model->Select(third);
    // The reference listed again in the selection stays where it is.
    canvas->model->selection.push_back(first);
    SendCommand(frame, ID_ALIGN_HCENTRE);
    // (600 + 40 - 1) / 2 - 40 / 2: the rule's rounding puts equal even widths one pixel left.
    EXPECT_EQ(second->rect.x, 299);
    // Treated like any other shape, the repeated entry would have moved the reference to 299 as
    // well.
    EXPECT_EQ(first->rect.x, 300);
    SendCommand(frame, ID_ALIGN_LEFT);
    EXPECT_EQ(first->rect.x, 300);
    EXPECT_EQ(second->rect.x, 300);
    EXPECT_EQ(third->rect.x, 300);
}

// Sets up a model with one cluster of 400 by 300 holding two rectangles, and an arrow that leads
// from a shape outside to the cluster. Collapsing can then be followed in the outline, the members
// and the arrow head together.
class CollapseTest : public CommandTest {
protected:
    void SetUp() override
    {
        // Has to run first, as it provides the window whose active canvas is used in everything
        // below.
        CommandTest::SetUp();
        canvas = frame->ActiveCanvas();
        cluster = new Cluster(wxPoint(100, 100), 2);
        cluster->model = canvas->model.get();
        cluster->rect = wxRect(100, 100, 400, 300);
        canvas->model->clusters.push_back(cluster);
        a = canvas->model->AddRectangle(wxPoint(150, 150), 0);
        b = canvas->model->AddRectangle(wxPoint(300, 250), 0);
        cluster->AddMember(a);
        cluster->AddMember(b);
        outside = canvas->model->AddRectangle(wxPoint(900, 600), 0);
        arrow = new Arrow(outside, cluster, 1);
        arrow->model = canvas->model.get();
        // An arrow attaches itself to its ends; make sure of it without doubling the entry.
        for (Shape* end : {outside, static_cast<Shape*>(cluster)})
            if (std::find(end->arrows.begin(), end->arrows.end(), arrow) == end->arrows.end())
                end->arrows.push_back(arrow);
        canvas->model->arrows.push_back(arrow);
    }

    // Plain pointers to objects placed in the window's model, filled in by SetUp. The fixture
    // deletes none of them, and they must not be used once the page is closed.
    VorlentCanvas* canvas = nullptr;
    Cluster* cluster = nullptr;
    Shape* a = nullptr;
    Shape* b = nullptr;
    Shape* outside = nullptr;
    Arrow* arrow = nullptr;
};

TEST_F(CollapseTest, CollapseAllTwiceChangesNothingMoreButStillMarksModified)
{
    const wxPoint headBefore = arrow->headPt;
    SendCommand(frame, ID_COLLAPSE_ALL);
    EXPECT_FALSE(cluster->IsExpanded);
    // Collapsing takes 100 from each side: the corner goes from (100, 100) to (200, 200), the
    // width from 400 to 200 and the height from 300 to 100.
    EXPECT_EQ(cluster->rect, wxRect(200, 200, 200, 100));
    EXPECT_FALSE(a->IsVisible);
    EXPECT_FALSE(b->IsVisible);
    EXPECT_TRUE(canvas->model->modified);
    // The arrow now meets the smaller outline.
    EXPECT_NE(arrow->headPt, headBefore);
    const wxPoint headCollapsed = arrow->headPt;

    // Cleared so that the flag found afterwards can only come from the second command.
    canvas->model->modified = false;
    SendCommand(frame, ID_COLLAPSE_ALL);
    // A cluster already collapsed must not shrink again; another 100 from each side would leave no
    // width at all.
    EXPECT_EQ(cluster->rect, wxRect(200, 200, 200, 100));
    EXPECT_FALSE(cluster->IsExpanded);
    EXPECT_EQ(arrow->headPt, headCollapsed);
    EXPECT_TRUE(canvas->model->modified);

    SendCommand(frame, ID_EXPAND_ALL);
    EXPECT_TRUE(cluster->IsExpanded);
    // Expanding must bring back the exact outline from before, even after two collapses, and the
    // arrow head with it.
    EXPECT_EQ(cluster->rect, wxRect(100, 100, 400, 300));
    EXPECT_TRUE(a->IsVisible);
    EXPECT_TRUE(b->IsVisible);
    EXPECT_EQ(arrow->headPt, headBefore);
}

TEST_F(CollapseTest, ANarrowClusterCollapsesToItsCentre)
{
    cluster->rect = wxRect(100, 100, 150, 400);
    SendCommand(frame, ID_COLLAPSE_ALL);
    // A width of 150 cannot give up 100 on each side, so it stops at 0, placed at the middle: 100
    // + 150 / 2 = 175. The height of 400 is large enough and shrinks as usual to 200, starting at
    // 200. The two directions are treated separately.
    EXPECT_EQ(cluster->rect, wxRect(175, 200, 0, 200));
}

TEST_F(CommandTest, PageSetupKeepsWhatTheDialogConfirms)
{
    VorlentApp* app = GetVorlentApp();
    ASSERT_NE(app, nullptr);
    // Starts from the other orientation, so that portrait can only have come from the dialog.
    app->environment.Print().pageSetup.GetPrintData().SetOrientation(wxLANDSCAPE);

    // The user picks portrait and confirms: both the set-up and the print settings take it.
    class Portrait : public wxExpectModalBase<wxPageSetupDialogBase, Portrait> {
    public:
        explicit Portrait(int reply) : answer(reply) {}

    protected:
        // Called in place of showing the dialog; the value returned is what ShowModal gives to the
        // command. The change is made in the dialog's own data for both answers, so it is up to
        // the command to take it or leave it.
        int OnInvoked(wxPageSetupDialogBase* dlg) const override
        {
            dlg->GetPageSetupDialogData().GetPrintData().SetOrientation(wxPORTRAIT);
            return answer;
        }
        int answer;
    };
    wxTEST_DIALOG(SendCommand(frame, ID_PAGE_SETUP), Portrait(wxID_OK));
    EXPECT_EQ(app->environment.Print().pageSetup.GetPrintData().GetOrientation(), wxPORTRAIT);
    // The print settings are kept apart from the set-up data, and a confirmed dialog has to update
    // both.
    EXPECT_EQ(app->environment.Print().printData.GetOrientation(), wxPORTRAIT);

    // Cancelled, the change is dropped.
    app->environment.Print().pageSetup.GetPrintData().SetOrientation(wxLANDSCAPE);
    wxTEST_DIALOG(SendCommand(frame, ID_PAGE_SETUP), Portrait(wxID_CANCEL));
    EXPECT_EQ(app->environment.Print().pageSetup.GetPrintData().GetOrientation(), wxLANDSCAPE);
    // After the confirmed round the print settings held portrait, and only the set-up data was put
    // back to landscape by hand. Landscape here therefore means that the command brings the print
    // settings into line with the set-up data on Cancel too.
    EXPECT_EQ(app->environment.Print().printData.GetOrientation(), wxLANDSCAPE);
}

TEST_F(CommandTest, ColourPickersRecolourTheSelectionOfTheActiveModelOnly)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    Shape* picked = canvas->model->AddRectangle(wxPoint(50, 50), 0);
    Shape* left = canvas->model->AddRectangle(wxPoint(300, 50), 0);
    // Kept for comparison: the shape that is not selected must not change.
    const wxColour leftFill = left->fillColor;
    canvas->model->Select(picked);

    // Picking a colour by hand would need the picker's own dialog, so its event is built and sent
    // to the picker's handler instead. As a command event it can travel up from there to the
    // parent windows.
    wxColourPickerEvent event(frame->shapeColourPicker, frame->shapeColourPicker->GetId(), *wxRED);
    frame->shapeColourPicker->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(picked->fillColor, *wxRED);
    EXPECT_EQ(left->fillColor, leftFill);
    EXPECT_EQ(canvas->model->defaults.shapeColour, *wxRED);
    // The new colour becomes the default of this model alone; the frame's defaults keep their
    // cyan, so the choice does not spread to them.
    EXPECT_EQ(frame->defaults.shapeColour, wxColour(0, 255, 255));

    wxColourPickerEvent text(frame->textColourPicker, frame->textColourPicker->GetId(), *wxBLUE);
    frame->textColourPicker->GetEventHandler()->ProcessEvent(text);
    EXPECT_EQ(picked->textColor, *wxBLUE);
    EXPECT_EQ(canvas->model->defaults.textColour, *wxBLUE);
    EXPECT_EQ(frame->defaults.textColour, *wxBLACK);

    // The colour tools apply the model's current colour and become the tool.
    left->fillColor = *wxGREEN;
    canvas->model->Select(left);
    SendCommand(frame, ID_TOOL_SHAPE_COLOUR);
    EXPECT_EQ(canvas->mode, ID_TOOL_SHAPE_COLOUR);
    // The shape was made green just before, so red can only come from the colour the model kept
    // from the picker.
    EXPECT_EQ(left->fillColor, *wxRED);
}

TEST_F(CommandTest, FillStyleRadiosSetTheActiveModel)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    // Setting a radio button from code sends no event, so the event of a click is made by hand,
    // with the identifier and the sender a real one would carry.
    wxCommandEvent solid(wxEVT_RADIOBUTTON, frame->solidRadio->GetId());
    solid.SetEventObject(frame->solidRadio);
    frame->solidRadio->GetEventHandler()->ProcessEvent(solid);
    EXPECT_TRUE(canvas->model->solidColour);
    EXPECT_TRUE(frame->solidColour);
    wxCommandEvent gradient(wxEVT_RADIOBUTTON, frame->gradientRadio->GetId());
    gradient.SetEventObject(frame->gradientRadio);
    frame->gradientRadio->GetEventHandler()->ProcessEvent(gradient);
    // The second event turns the flag back, so both values are seen to be set by the buttons, in
    // the model and in the frame, whichever one was the starting value.
    EXPECT_FALSE(canvas->model->solidColour);
    EXPECT_FALSE(frame->solidColour);
}
