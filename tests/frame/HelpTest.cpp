// The help commands, the help pages we ship and the about box.
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "system/ConfigStore.h"
#include "system/HelpPages.h"

using testsupport::OpenedTargets;
using testsupport::WaitFor;

namespace {

// Writes the server into the configuration the frame uses. An empty name removes the key
// altogether, so "no server" means a missing entry and not a blank one.
void SetUpdateServer(const wxString& server)
{
    std::unique_ptr<wxConfigBase> config(CreateConfigStore());
    if (server.empty())
        config->DeleteEntry(kUpdateServerKey);
    else
        config->Write(kUpdateServerKey, server);
    // Puts the change on disk now, so that a store opened afterwards reads it.
    config->Flush();
}

// Looks up the local page that stands in for a server path and returns its whole text. If the file
// can't be opened the result is empty, which is why the callers check for that first.
std::string ReadPage(const wxString& serverPath)
{
    const wxString path = FindLocalHelpPage(serverPath);
    std::ifstream in(path.utf8_string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Unescape(std::string s)
{
    for (const auto& [from, to] : std::map<std::string, std::string>{
             {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&#39;", "'"}, {"&amp;", "&"}}) {
        // The search goes on behind the one character just put in, so that character is not taken
        // as the start of the same entity again.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, from.size(), to);
    }
    return s;
}

// Every item of the menu bar that carries a key after its text.
std::vector<wxMenuItem*> ItemsWithKeys(wxMenuBar* bar)
{
    // The full label still holds the tab and the key text, which GetItemLabelText would cut off.
    // Only the items directly in each menu are looked at; submenus are not entered.
    std::vector<wxMenuItem*> items;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            if (!item->IsSeparator() && item->GetItemLabel().Contains("\t"))
                items.push_back(item);
    return items;
}

// Puts the server setting in place before the frame starts and removes it after the frame is gone.
// A derived fixture picks its server in its constructor, which runs before SetUp.
class HelpTest : public FrameTest {
protected:
    void SetUp() override
    {
        SetUpdateServer(server);
        // OpenEach counts the opened targets from zero, so those of an earlier test must be
        // dropped.
        testsupport::ForgetOpenedTargets();
        FrameTest::SetUp();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        SetUpdateServer(wxString());
    }

    // Removes the first page until none is left, as the others move up each time. DeletePage asks
    // no handler for permission, so the loop can't be stopped by a veto.
    void CloseAllPages()
    {
        while (frame->notebook->GetPageCount() > 0) {
            if (auto* canvas = dynamic_cast<VorlentCanvas*>(frame->notebook->GetPage(0)))
                canvas->model->modified = false;
            frame->notebook->DeletePage(0);
        }
        testsupport::Pump(10);
    }

    // Sends each help command (0 for the ribbon's help button) and returns what the opener got.
    std::vector<std::string> OpenEach(const std::vector<int>& ids)
    {
        // The commands go out one at a time, and the next waits until the target of the last has
        // arrived. The results therefore stand in the order of the ids, and callers can compare
        // them by position.
        for (size_t i = 0; i < ids.size(); ++i) {
            const int id = ids[i];
            if (id == 0) {
                // The ribbon's help button has its own event type and no menu id. Sent to the
                // ribbon, it climbs to the parent windows as command events do.
                wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, frame->ribbon->GetId());
                help.SetEventObject(frame->ribbon);
                frame->ribbon->GetEventHandler()->ProcessEvent(help);
            } else {
                wxCommandEvent event(wxEVT_MENU, id);
                event.SetEventObject(frame);
                frame->GetEventHandler()->ProcessEvent(event);
            }
            // Command i is done when the list holds i + 1 entries: the first waits for one, the
            // second for two. EXPECT is used because ASSERT can't leave a function that returns a
            // value.
            EXPECT_TRUE(WaitFor([&] { return OpenedTargets().size() > i; }));
        }
        return OpenedTargets();
    }

    // Empty unless a derived fixture sets it, and then the tests run with no server configured.
    wxString server;
};

// The tests list their expected pages in this same order. The menu's tutorial and the ribbon
// button come first and open the same page, so that page is expected twice.
const std::vector<int> kHelpCommands = {ID_TUTORIAL, 0, ID_KEYBOARD_SHORTCUTS, ID_ALL_FUNCTIONS,
                                        ID_HOW_TO};

class HelpWithServerTest : public HelpTest {
protected:
    HelpWithServerTest() { server = "help.example.org:8443"; }
};

} // namespace

TEST_F(HelpTest, HelpCommandsOpenOurOwnPagesWithoutAModel)
{
    CloseAllPages();
    ASSERT_EQ(frame->ActiveCanvas(), nullptr);
    const std::vector<std::string> opened = OpenEach(kHelpCommands);
    const char* pages[] = {"tutorial.html", "tutorial.html", "shortcuts.html", "functions.html",
                           "howto.html"};
    // Stops here on a wrong count, because the loop uses the same index for the five expected
    // pages.
    ASSERT_EQ(opened.size(), 5u);
    for (size_t i = 0; i < opened.size(); ++i) {
        SCOPED_TRACE(opened[i]);
        // One argument: the absolute path of a page that exists.
        ASSERT_EQ(opened[i].rfind("1:/", 0), 0u);
        // The first two characters are the argument count and a colon; what follows is the path.
        const wxFileName page(wxString::FromUTF8(opened[i].substr(2)));
        EXPECT_EQ(page.GetFullName(), pages[i]);
        EXPECT_TRUE(page.FileExists());
    }
}

TEST_F(HelpWithServerTest, HelpCommandsOpenTheServersPages)
{
    CloseAllPages();
    // The setting holds just a host and a port. The scheme and the page names are added to it when
    // a help command runs.
    EXPECT_EQ(OpenEach(kHelpCommands),
              (std::vector<std::string>{"1:https://help.example.org:8443/usingVorlent.html",
                                        "1:https://help.example.org:8443/usingVorlent.html",
                                        "1:https://help.example.org:8443/keyboardshortcutsWIN.html",
                                        "1:https://help.example.org:8443/allfunctionsWIN.html",
                                        "1:https://help.example.org:8443/howtowin.html"}));
}

TEST_F(HelpTest, RefusedServerSettingFallsBackToOurPages)
{
    // A path and a query after the host make this setting unusable as a server, so the tutorial
    // opens from the local pages, as it does with no server at all.
    SetUpdateServer("evil.example.org/x?y=");
    const std::vector<std::string> opened = OpenEach({ID_TUTORIAL});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(wxFileName(wxString::FromUTF8(opened[0].substr(2))).GetFullName(), "tutorial.html");
}

// The page is written from the menu table when the program is built: every key the menus bind
// stands in it beside its command, and reads back as the same key.
TEST_F(HelpTest, ShortcutsPageListsEveryAcceleratorOfTheMenus)
{
    const std::string page = ReadPage("/keyboardshortcutsWIN.html");
    ASSERT_FALSE(page.empty());
    // Keys by command, in page order. A command with several keys has one row for each of them.
    std::map<std::string, std::vector<std::string>> keysOf;
    // Group 1 is the key and group 2 the command. The cells are escaped, so a cell's text holds no
    // bare angle bracket and each match stays within its row.
    const std::regex row("<tr><td class=\"key\">([^<]*)</td><td>([^<]*)</td></tr>");
    for (std::sregex_iterator it(page.begin(), page.end(), row), end; it != end; ++it)
        keysOf[Unescape((*it)[2])].push_back(Unescape((*it)[1]));

    const std::vector<wxMenuItem*> items = ItemsWithKeys(frame->GetMenuBar());
    // Guards against a menu bar that is nearly empty, with which the loops below would pass
    // without checking much.
    ASSERT_GT(items.size(), 40u);
    size_t rows = 0;
    for (const auto& entry : keysOf)
        rows += entry.second.size();
    // One key for the label plus the extra accelerators: an item with two extras counts as 3.
    // Equal totals show that the page has no rows beyond those of the menus.
    size_t keys = items.size();
    for (wxMenuItem* item : items)
        keys += item->GetExtraAccels().size();
    EXPECT_EQ(rows, keys);
    for (wxMenuItem* item : items) {
        const std::string text = item->GetItemLabelText().utf8_string();
        SCOPED_TRACE(text);
        // Must come before the lookup by operator[], which would add an empty entry for an unknown
        // command.
        ASSERT_EQ(keysOf.count(text), 1u);
        const std::vector<std::string>& shownKeys = keysOf[text];
        // GetAccel makes a new entry that the caller owns, or returns null if the text after the
        // tab is not a key it can parse.
        std::unique_ptr<wxAcceleratorEntry> bound(item->GetAccel());
        if (!bound) {
            // A hint the menu shows but does not bind is shown as it is.
            ASSERT_EQ(shownKeys.size(), 1u);
            EXPECT_EQ(wxString::FromUTF8(shownKeys[0]), item->GetItemLabel().AfterFirst('\t'));
            continue;
        }
        // The key the item shows first, then the others it answers to, in the menu's order.
        std::vector<wxAcceleratorEntry> boundKeys{*bound};
        for (const wxAcceleratorEntry& extra : item->GetExtraAccels())
            boundKeys.push_back(extra);
        ASSERT_EQ(shownKeys.size(), boundKeys.size());
        for (size_t k = 0; k < boundKeys.size(); ++k) {
            wxAcceleratorEntry read;
            // The key text is parsed as a menu would parse it, and flags and code are compared, so
            // two spellings of the same key count as equal.
            ASSERT_TRUE(read.FromString(wxString::FromUTF8(shownKeys[k]))) << shownKeys[k];
            EXPECT_EQ(read.GetFlags(), boundKeys[k].GetFlags()) << shownKeys[k];
            EXPECT_EQ(read.GetKeyCode(), boundKeys[k].GetKeyCode()) << shownKeys[k];
        }
    }
}

TEST_F(HelpTest, FunctionsPageDescribesEveryMenuCommand)
{
    const std::string page = Unescape(ReadPage("/allfunctionsWIN.html"));
    ASSERT_FALSE(page.empty());
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t m = 0; m < bar->GetMenuCount(); ++m)
        for (wxMenuItem* item : bar->GetMenu(m)->GetMenuItems())
            if (!item->IsSeparator()) {
                // The cell's tags are part of the search, so the label must fill a whole cell:
                // "Save" would not be found inside "Save as".
                EXPECT_NE(page.find("<td>" + item->GetItemLabelText().utf8_string() + "</td>"),
                          std::string::npos)
                    << item->GetItemLabelText();
            }
    for (const char* other : {"/usingVorlent.html", "/howtowin.html"})
        EXPECT_FALSE(ReadPage(other).empty()) << other;
}

namespace {

// Any message box, answered OK and noted.
class AnswerMessageBox : public wxExpectModalBase<wxMessageDialog, AnswerMessageBox> {
public:
    // The log belongs to the test and must outlive this object. OnInvoked is const, so it can add
    // entries only through the pointer.
    explicit AnswerMessageBox(std::vector<std::pair<wxString, wxString>>* log) : seen(log) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        // The box is never shown: the hook calls this instead, and the returned id is what
        // ShowModal gives back to the frame.
        seen->emplace_back(dlg->GetTitle(), dlg->GetMessage());
        return wxID_OK;
    }

private:
    std::vector<std::pair<wxString, wxString>>* seen;
};

} // namespace

TEST_F(HelpTest, AboutShowsOurVersionAndTheToolkits)
{
    CloseAllPages();
    std::vector<std::pair<wxString, wxString>> seen;
    // A menu event with the id wxID_ANY must bring up the same box as ID_ABOUT. Each round has its
    // own hook, so each id has to show a box of its own.
    const int ids[] = {ID_ABOUT, wxID_ANY};
    for (int id : ids) {
        wxTestingModalHook hook(__FILE__, __LINE__, "about");
        const AnswerMessageBox about(&seen);
        hook.AddExpectation(about);
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        hook.CheckUnmetExpectations();
    }
    ASSERT_EQ(seen.size(), 2u);
    // Taken from the library in use, so the expected text follows its exact version while the next
    // line pins the series.
    const wxString toolkit = wxGetLibraryVersionInfo().GetVersionString();
    EXPECT_TRUE(toolkit.StartsWith("wxWidgets 3.2")) << toolkit;
    for (const auto& [caption, text] : seen) {
        EXPECT_EQ(caption, "Vorlent info");
        EXPECT_EQ(text, "Vorlent version: 1.7.0\n" + toolkit);
    }
}

// The menus' own key, pressed for real, reaches the tutorial.
TEST_F(HelpTest, CtrlHOpensTheTutorial)
{
    // The simulated key goes through the system to whichever window has the focus, so the frame
    // must be in front and focused first.
    frame->Raise();
    frame->SetFocus();
    testsupport::Pump(100);
    wxUIActionSimulator sim;
    sim.Char('h', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([] { return !OpenedTargets().empty(); }));
    EXPECT_EQ(wxFileName(wxString::FromUTF8(OpenedTargets()[0].substr(2))).GetFullName(),
              "tutorial.html");
}

TEST_F(HelpTest, CheckForUpdatesSaysThatNoServerIsConfigured)
{
    CloseAllPages();
    std::vector<std::pair<wxString, wxString>> seen;
    {
        // The fixture left the server key out of the configuration. The command has to answer with
        // a message box, and the check at the end of the block fails if none came.
        wxTestingModalHook hook(__FILE__, __LINE__, "no update server");
        const AnswerMessageBox box(&seen);
        hook.AddExpectation(box);
        wxCommandEvent event(wxEVT_MENU, ID_CHECK_UPDATES);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        hook.CheckUnmetExpectations();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "Update");
    EXPECT_TRUE(seen[0].second.StartsWith("No update server is configured")) << seen[0].second;
}
