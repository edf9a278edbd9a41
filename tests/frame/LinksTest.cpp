// Links and notes of shapes: the link and note dialogs and commands, opening a link from its
// icon (with a fake desktop opener that records what reaches it), linked models opening in new
// tabs, and the note pop-up, which must never touch an element that has gone.
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "DialogSupport.h"
#include "FileTestSupport.h"
#include "PointerTest.h"
#include "TestSupport.h"
#include "app/VorlentApp.h"
#include "canvas/CommandIds.h"
#include "canvas/NoteFrame.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/NoteDlg.h"
#include "frame/VorlentFrame.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

using filetest::ExpectMessage;
using testsupport::Pump;
using testsupport::SendCommand;
using testsupport::WaitFor;

// Answers the link dialog as a user would: the dialog shows its values, fill() works on its
// controls, and OK goes through the dialog's own button handling.
template <> class wxExpectModal<LinkDlg> : public testsupport::FilledDialog<LinkDlg> {
public:
    // Both specialisations stand outside the anonymous namespace below because a template can only
    // be specialised in the namespace it belongs to. The reply defaults to OK, so a test names one
    // only when the dialog is to be cancelled.
    explicit wxExpectModal(std::function<void(LinkDlg*)> filler, int reply = wxID_OK)
        : FilledDialog(std::move(filler), reply, true)
    {
    }
};

template <> class wxExpectModal<NoteDlg> : public testsupport::FilledDialog<NoteDlg> {
public:
    // Same contract as for the link dialog: the filler sees the controls already filled from the
    // element, and what it leaves in them is what the command under test receives on OK.
    explicit wxExpectModal(std::function<void(NoteDlg*)> filler, int reply = wxID_OK)
        : FilledDialog(std::move(filler), reply, true)
    {
    }
};

namespace {

// SetValue() alone sends no event, so a handler that swaps the visible field would never run. The
// event is therefore built by hand and processed before this returns, which lets callers check the
// fields on the next line.
void ChooseRadio(wxRadioButton* radio)
{
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// A point on the link icon and on the note icon of a shape.
wxPoint OnLinkIcon(const Shape* s)
{
    // Logical coordinates: 4 left of the vertical centre line and 20 below the top edge. A rect at
    // (200, 200) that is 100 wide gives (246, 220). Code that puts the point into a mouse event
    // has to convert it with ToDevice() first.
    return wxPoint(s->rect.x + s->rect.width / 2 - 4, s->rect.y + 20);
}
wxPoint OnNoteIcon(const Shape* s)
{
    // Measured from the bottom edge instead, so the point follows the height: with y 200 and
    // height 60 it lies at y 244.
    return wxPoint(s->rect.x + s->rect.width / 2 - 4, s->rect.y + s->rect.height - 16);
}

// An xdg-open first on PATH that appends each call's arguments, NUL-separated after their count,
// to a log file.
class FakeOpener {
public:
    // Changes the PATH of this process, which its children inherit, so the object has to exist
    // before the first link is opened and live until the last call has been read.
    FakeOpener()
    {
        dir = filetest::FreshFolder() + "/bin";
        wxFileName::Mkdir(dir, 0755, wxPATH_MKDIR_FULL);
        log = dir + "/calls";
        // The log exists and is empty from the start, so Calls() can be polled before the first
        // call has arrived and then returns an empty list.
        filetest::WriteBytes(log, "");
        const wxString script = dir + "/xdg-open";
        filetest::WriteBytes(script, "#!/bin/sh\nprintf '%s\\0' \"$#\" \"$@\" >> '" +
                                         std::string(log.utf8_str()) + "'\n");
        // Without the execute bit the PATH search would pass over the script and go on to a real
        // xdg-open.
        chmod(script.fn_str(), 0755);
        wxGetEnv("PATH", &oldPath);
        // Put in front, the folder hides any installed opener, while the old entries stay
        // reachable for everything else the program starts.
        wxSetEnv("PATH", dir + ":" + oldPath);
    }
    ~FakeOpener() { wxSetEnv("PATH", oldPath); }

    // Parses the whole log again each time, so it can stand in a WaitFor() condition and see the
    // calls as they arrive.
    std::vector<std::vector<std::string>> Calls() const
    {
        const std::string bytes = filetest::ReadBytes(log);
        std::vector<std::string> fields;
        size_t start = 0;
        // Only a field that ends in NUL counts; a tail still being written is left for the next
        // read.
        for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            fields.push_back(bytes.substr(start, end - start));
        std::vector<std::vector<std::string>> calls;
        for (size_t i = 0; i < fields.size();) {
            // The count tells where one call ends and the next begins: the fields "1", "a", "2",
            // "b", "c" become the calls {a} and {b, c}.
            const size_t n = std::stoul(fields[i++]);
            // The log may be read while a call is only partly written. The end is then cut to the
            // fields present, and the step by n below carries i past the size and ends the loop.
            calls.emplace_back(fields.begin() + i, fields.begin() + std::min(fields.size(), i + n));
            i += n;
        }
        return calls;
    }

    wxString dir;
    wxString log;
    // The value put back by the destructor, so later tests do not find the fake opener.
    wxString oldPath;
};

// Gives each test the active canvas, a fresh folder and a models folder inside it. The models
// folder is a setting of the whole application, so it is set here and cleared again in TearDown().
class LinksTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        canvas = frame->ActiveCanvas();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use canvas
        // without checking it.
        ASSERT_NE(canvas, nullptr);
        folder = filetest::FreshFolder();
        VorlentApp* app = GetVorlentApp();
        app->environment.modelsDir = folder + "/models";
        wxFileName::Mkdir(app->environment.modelsDir, 0755);
    }
    // Walks a copy of the pop-up list, because a pop-up that goes also leaves that list, which
    // would disturb a loop over the list itself.
    void TearDown() override
    {
        GetVorlentApp()->environment.modelsDir.clear();
        // No pop-up may outlive the test that opened it.
        for (NoteFrame* popup : std::vector<NoteFrame*>(NoteFrame::OpenPopups()))
            popup->Destroy();
        // Destroying a top-level window only queues its deletion, so the event loop has to run
        // before the base class takes the frame down.
        Pump(20);
        FrameTest::TearDown();
    }

    // Adds straight to the model and leaves no undo step, which is why a test can check CanUndo()
    // afterwards. The pointer is the model's: after an undo, fetch the shape from the model again
    // instead of using it.
    Shape* Rectangle(const wxPoint& centre = wxPoint(300, 250))
    {
        return canvas->model->AddRectangle(centre, 0);
    }

    // A model file of one hexagon, written by the program itself.
    wxString SavedModel(const wxString& path)
    {
        // This canvas only serves to write the file and never becomes a tab; the test of linked
        // models counts the pages before calling this and expects exactly one more after opening a
        // link.
        VorlentCanvas* c = frame->NewCanvas();
        c->model->AddHexagon(wxPoint(200, 200))->text = "linked";
        // EXPECT and not ASSERT, since ASSERT returns without a value and would not compile in a
        // function that returns a path.
        EXPECT_TRUE(c->SaveModel(path));
        c->Destroy();
        // The current canvas must be the fixture's again, whatever creating the temporary one left
        // there, and not a canvas that has been destroyed.
        frame->currentCanvas = canvas;
        return path;
    }

    // Hover over the note icon without the real pointer.
    void HoverNoteIcon(Shape* s)
    {
        // ProcessEvent() runs the handler before it returns, so tests can count the pop-ups
        // directly after this call without waiting.
        wxMouseEvent motion(wxEVT_MOTION);
        // Mouse events carry device positions, while the icon point is logical.
        motion.SetPosition(canvas->ToDevice(OnNoteIcon(s)));
        motion.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(motion);
    }

    // The canvas that was active when the test began; tests that open further tabs compare against
    // it.
    VorlentCanvas* canvas = nullptr;
    wxString folder;
};

TEST_F(LinksTest, LinkAndNoteDialogsHaveTheirIdentifiersTitlesAndFields)
{
    // The dialog is never shown modally here, so nothing moves its data by itself: the test calls
    // the two transfer methods where ShowModal() and OK would.
    LinkDlg link(canvas);
    EXPECT_EQ(link.GetId(), 6054);
    EXPECT_EQ(link.GetTitle(), "Link to a local file or an external web site");
    const long style = link.GetWindowStyleFlag();
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxSYSTEM_MENU);
    EXPECT_TRUE(style & wxRESIZE_BORDER);
    EXPECT_EQ(link.fileRadio->GetLabel(), "Link to a local file");
    EXPECT_EQ(link.webRadio->GetLabel(), "Link to a web site");
    // Choice 1 stands for the file and 2 for the web site, as the transfers further down show.
    EXPECT_EQ(link.choice, 1);
    // The file picker first; each radio button shows its own field only.
    EXPECT_TRUE(link.filePicker->IsShown());
    EXPECT_FALSE(link.webText->IsShown());
    ChooseRadio(link.webRadio);
    EXPECT_TRUE(link.webText->IsShown());
    EXPECT_FALSE(link.filePicker->IsShown());
    ChooseRadio(link.fileRadio);
    EXPECT_TRUE(link.filePicker->IsShown());
    EXPECT_FALSE(link.webText->IsShown());

    // Both links travel to the window and back; the choice follows the pressed button.
    link.choice = 2;
    link.fileLink = "/home/user/plan.txt";
    link.webLink = "https://example.org";
    // No radio event is sent on this path, so the transfer itself has to press the right button
    // and swap the visible field. It fills the hidden file picker as well.
    link.TransferDataToWindow();
    EXPECT_TRUE(link.webRadio->GetValue());
    EXPECT_TRUE(link.webText->IsShown());
    EXPECT_EQ(link.webText->GetValue(), "https://example.org");
    EXPECT_EQ(link.filePicker->GetPath(), "/home/user/plan.txt");
    ChooseRadio(link.fileRadio);
    link.filePicker->SetPath("/home/user/other.txt");
    // The choice was 2 until now; reading the controls back must turn it into 1 because the file
    // button is pressed.
    link.TransferDataFromWindow();
    EXPECT_EQ(link.choice, 1);
    EXPECT_EQ(link.fileLink, "/home/user/other.txt");

    NoteDlg note(canvas);
    EXPECT_EQ(note.GetId(), 6055);
    EXPECT_EQ(note.GetTitle(), "Add an explanation note");
    EXPECT_TRUE(note.GetWindowStyleFlag() & wxRESIZE_BORDER);
    EXPECT_TRUE(note.noteText->IsMultiLine());
    note.note = "first\nsecond";
    note.TransferDataToWindow();
    EXPECT_EQ(note.noteText->GetValue(), "first\nsecond");
    // Editing the control leaves the note member alone until the transfer on the next line.
    note.noteText->SetValue("changed");
    note.TransferDataFromWindow();
    EXPECT_EQ(note.note, "changed");
}

TEST_F(LinksTest, AddingAWebLinkKeepsTheFileLinkAndIsOneUndoStep)
{
    Shape* s = Rectangle();
    s->fileName = "/home/user/plan.txt";
    // Adding the shape may have marked the model, so the flag is cleared; if it is true later, the
    // command set it.
    canvas->model->modified = false;
    canvas->model->Select(s);
    // The macro runs the command with the expected dialog registered and fails if that dialog
    // never comes up. The command returns only after the answer, so the results can be checked
    // right after it.
    wxTEST_DIALOG(SendCommand(frame, ID_TOOL_LINK), wxExpectModal<LinkDlg>([](LinkDlg* dlg) {
                      // The dialog offers what the element holds.
                      EXPECT_EQ(dlg->filePicker->GetPath(), "/home/user/plan.txt");
                      ChooseRadio(dlg->webRadio);
                      dlg->webText->SetValue("https://example.org/plan");
                  }));
    EXPECT_EQ(s->URL, "https://example.org/plan");
    EXPECT_EQ(s->fileName, "/home/user/plan.txt");
    // The selection list and the shape's own flag are separate state and have to be cleared
    // together.
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_FALSE(s->selected);
    EXPECT_TRUE(canvas->model->modified);

    SendCommand(frame, ID_UNDO);
    // Undo puts a snapshot back, so the shape is taken from the model and the old pointer s is not
    // used any more.
    Shape* back = canvas->model->shapes.back();
    EXPECT_TRUE(back->URL.empty());
    EXPECT_EQ(back->fileName, "/home/user/plan.txt");
}

// Typed for real into the file field after Ctrl-L: the text is stored as typed, and a web address
// there is the web link, which the link icon then hands to the desktop's opener unchanged.
TEST_F(LinksTest, WhatIsTypedInTheFileFieldIsKeptAndAWebAddressIsTheWebLink)
{
    FakeOpener opener;
    // Two of the cases contain a double slash within the path. Normalising the text would fold it
    // into one, so they show that it is kept exactly as typed.
    const struct {
        const char* typed;
        bool web;
    } cases[] = {
        {"https://example.org/launch", true},
        {"http://example.org//a", true},
        {"/tmp/plans//launch.txt", false},
    };
    // The opener's log grows over all cases, so the expected number is a running total: 1, then 2,
    // and still 2 after the plain path.
    size_t expectedCalls = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Shape* s = Rectangle();
        canvas->model->Select(s);
        // The simulated keys go to whichever window has the focus, so the frame and the canvas
        // must have it before Ctrl-L.
        frame->Raise();
        canvas->SetFocus();
        Pump(50);
        wxString hint;
        // The key is only queued by Char(). The wait belongs inside the lambda because the dialog
        // opens while it runs, and that has to happen while wxTEST_DIALOG is still listening.
        auto pressCtrlL = [&] {
            wxUIActionSimulator().Char('l', wxMOD_CONTROL);
            // The dialog, once answered, leaves nothing selected.
            EXPECT_TRUE(WaitFor([&] { return canvas->model->selection.empty(); }));
        };
        // The hint and the results are checked after the dialog has been answered, so the label is
        // copied out while the dialog still exists.
        wxTEST_DIALOG(pressCtrlL(), wxExpectModal<LinkDlg>([&](LinkDlg* dlg) {
                          EXPECT_TRUE(dlg->fileRadio->GetValue());
                          hint = dlg->fileHint->GetLabel();
                          // The test hook answers the dialog without putting it on screen, but
                          // real key strokes need a visible window with the focus. So the dialog
                          // is shown and raised here and hidden again at the end.
                          dlg->Show();
                          wxTextCtrl* field = dlg->filePicker->GetTextCtrl();
                          // An ASSERT inside this lambda leaves only the lambda; the test goes on
                          // and the checks below it still run.
                          ASSERT_TRUE(WaitFor([&] { return dlg->IsShownOnScreen(); }));
                          dlg->Raise();
                          field->SetFocus();
                          ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
                          wxUIActionSimulator().Text(c.typed);
                          // The keys arrive one by one through the event loop, so the field is
                          // compared until it holds the whole text.
                          EXPECT_TRUE(WaitFor([&] { return field->GetValue() == c.typed; }))
                              << field->GetValue();
                          Pump(50);
                          dlg->Hide();
                      }));
        EXPECT_TRUE(hint.Contains("http://")) << hint;
        EXPECT_TRUE(hint.Contains("https://")) << hint;
        // Exactly one of the two links is filled: a web address moves from the file field to URL
        // and leaves fileName empty, anything else stays in fileName.
        EXPECT_EQ(s->URL, c.web ? c.typed : "");
        EXPECT_EQ(s->fileName, c.web ? "" : c.typed);
        if (c.web) {
            EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s)));
            ++expectedCalls;
            // The opener is a separate process and writes its log some time later. The wait is
            // fatal on failure because back() needs at least one call.
            ASSERT_TRUE(WaitFor([&] { return opener.Calls().size() == expectedCalls; }));
            EXPECT_EQ(opener.Calls().back(), std::vector<std::string>{c.typed});
        }
    }
}

TEST_F(LinksTest, CancellingOrAnsweringNoClearsTheSelectionButChangesNothing)
{
    Shape* s = Rectangle();
    s->fileName = "/home/user/plan.txt";
    s->note = "why";
    // Each case opens its own dialog, so the answer is a function that wraps the command in the
    // matching expectation.
    struct Case {
        int id;
        std::function<void()> answer;
    } cases[] = {
        {ID_TOOL_LINK,
         [&] {
             wxTEST_DIALOG(SendCommand(frame, ID_TOOL_LINK),
                           wxExpectModal<LinkDlg>([](LinkDlg*) {}, wxID_CANCEL));
         }},
        {ID_TOOL_ADD_NOTE,
         [&] {
             wxTEST_DIALOG(SendCommand(frame, ID_TOOL_ADD_NOTE),
                           wxExpectModal<NoteDlg>([](NoteDlg*) {}, wxID_CANCEL));
         }},
        {ID_TOOL_BREAK_LINK,
         [&] { wxTEST_DIALOG(SendCommand(frame, ID_TOOL_BREAK_LINK), ExpectMessage(wxID_NO)); }},
        {ID_TOOL_ERASE_NOTE,
         [&] { wxTEST_DIALOG(SendCommand(frame, ID_TOOL_ERASE_NOTE), ExpectMessage(wxID_NO)); }},
        // OK on the note as it stands changes nothing either.
        {ID_TOOL_ADD_NOTE,
         [&] {
             // The empty filler leaves "why" in the field. The command has to notice that the text
             // is the same, and then neither mark the model nor add an undo step.
             wxTEST_DIALOG(SendCommand(frame, ID_TOOL_ADD_NOTE),
                           wxExpectModal<NoteDlg>([](NoteDlg*) {}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Every round ends with an empty selection, so the shape is selected again, and the
        // modified flag is reset to tie a failure to one case.
        canvas->model->Select(s);
        canvas->model->modified = false;
        c.answer();
        EXPECT_TRUE(canvas->model->selection.empty());
        EXPECT_FALSE(s->selected);
        EXPECT_FALSE(canvas->model->modified);
        EXPECT_EQ(s->fileName, "/home/user/plan.txt");
        EXPECT_EQ(s->note, "why");
    }
    // Checked once after all rounds: a single step recorded by any of the five answers would show
    // here.
    EXPECT_FALSE(canvas->model->undoHistory.CanUndo());
}

TEST_F(LinksTest, BreakingALinkClearsBothAndErasingANoteClearsIt)
{
    Shape* s = Rectangle();
    s->fileName = "/home/user/plan.txt";
    s->URL = "https://example.org";
    s->note = "why";
    canvas->model->Select(s);
    // The same log is handed to both questions, so the first message is found at index 0 and the
    // second at index 1.
    auto seen = filetest::NewMessageLog();
    wxTEST_DIALOG(SendCommand(frame, ID_TOOL_BREAK_LINK), ExpectMessage(wxID_YES, seen));
    EXPECT_TRUE(s->fileName.empty());
    EXPECT_TRUE(s->URL.empty());
    EXPECT_TRUE(canvas->model->modified);
    EXPECT_TRUE(canvas->model->selection.empty());
    ASSERT_EQ(seen->size(), 1u);
    // Both links are set, yet the question names only the file link; the web link is deleted along
    // with it.
    EXPECT_EQ(seen->at(0).message, "Do you really want to delete the following link of the "
                                   "selected shape?\n\n /home/user/plan.txt");
    EXPECT_EQ(seen->at(0).caption, "Delete Link");
    EXPECT_TRUE(seen->at(0).style & wxICON_QUESTION);

    canvas->model->Select(s);
    wxTEST_DIALOG(SendCommand(frame, ID_TOOL_ERASE_NOTE), ExpectMessage(wxID_YES, seen));
    EXPECT_TRUE(s->note.empty());
    ASSERT_EQ(seen->size(), 2u);
    EXPECT_EQ(seen->at(1).message,
              "Do you really want to delete the note or the commentary of the selected shape?\n\n");
    EXPECT_EQ(seen->at(1).caption, "Delete Note");

    // Nothing to break or erase: no question at all.
    canvas->model->Select(s);
    // These two must not record an undo step either. If they did, the first undo below would take
    // back an empty step and the note would still be missing.
    SendCommand(frame, ID_TOOL_BREAK_LINK);
    SendCommand(frame, ID_TOOL_ERASE_NOTE);

    // Undo brings the note back, then both links.
    SendCommand(frame, ID_UNDO);
    EXPECT_EQ(canvas->model->shapes.back()->note, "why");
    SendCommand(frame, ID_UNDO);
    // One undo restores both links, because breaking them was a single step.
    EXPECT_EQ(canvas->model->shapes.back()->URL, "https://example.org");
    EXPECT_EQ(canvas->model->shapes.back()->fileName, "/home/user/plan.txt");
}

TEST_F(LinksTest, TitlesTakeNoNoteAndClustersNoLink)
{
    Shape* member = Rectangle(wxPoint(300, 300));
    // The cluster is put together by hand. Its rect is assigned after InitDefaults(), so no
    // default can replace it.
    auto* cluster = new Cluster(wxPoint(100, 100), 2);
    cluster->model = canvas->model.get();
    cluster->InitDefaults();
    // Inflate() adds the amount on both sides: a member of 100 x 60 gives a cluster rect of 220 x
    // 220 around it.
    cluster->rect = wxRect(member->rect).Inflate(60, 80);
    cluster->AddMember(member);
    canvas->model->clusters.push_back(cluster);
    auto* title = new Title("Heading", wxPoint(700, 100), canvas->model.get());
    canvas->model->shapes.push_back(title);

    // No dialog may open (an unexpected one fails the test).
    canvas->model->Select(title);
    SendCommand(frame, ID_TOOL_ADD_NOTE);
    canvas->model->Select(cluster);
    SendCommand(frame, ID_TOOL_LINK);
    EXPECT_TRUE(title->note.empty());
    EXPECT_TRUE(cluster->fileName.empty() && cluster->URL.empty());

    // The Link tool still puts the clicked cluster into the selection.
    canvas->model->Unselect(nullptr);
    // The command above acted on an existing selection; here the tool is active and a press on the
    // canvas chooses the element. No dialog is expected from this either.
    canvas->SetMode(ID_TOOL_LINK);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // The rect was grown by 80 above the member, so a point 20 below its top edge hits the cluster
    // and misses the member.
    press.SetPosition(
        canvas->ToDevice(wxPoint(cluster->rect.x + cluster->rect.width / 2, cluster->rect.y + 20)));
    press.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(press);
    // Fatal when empty, since back() on the next line needs an element.
    ASSERT_FALSE(canvas->model->selection.empty());
    EXPECT_EQ(canvas->model->selection.back(), cluster);
}

// Every kind of link, opened from its icon: what reaches the desktop's opener, and what the user
// is told or asked instead.
TEST_F(LinksTest, OnlySafeLinksReachTheDesktopOpener)
{
    FakeOpener opener;
    const wxString text = folder + "/notes.txt";
    filetest::WriteBytes(text, "hello\n");
    // If this script were ever run it would leave a marker file, which the last line of the test
    // looks for.
    const wxString program = folder + "/run-me";
    filetest::WriteBytes(program, "#!/bin/sh\ntouch /tmp/should-not-run\n");
    // The execute bit is what makes this file a case for a question. The desktop entry below gets
    // no such bit and must be asked about all the same.
    chmod(program.fn_str(), 0755);
    const wxString launcher = folder + "/start.desktop";
    filetest::WriteBytes(launcher, "[Desktop Entry]\nType=Application\nExec=/bin/false\n");
    // The file really exists under this name, so the expected refusal comes from the line break
    // and not from a missing file.
    const wxString newline = folder + "/a\nb.txt";
    filetest::WriteBytes(newline, "x");

    // Opened shows no message. Refused and CannotOpen show one error box and differ in its
    // caption. The two Asked outcomes show a question, and only the answer Yes lets the call
    // through.
    enum Outcome { Opened, Refused, CannotOpen, AskedNo, AskedYes };
    struct Case {
        const char* what;
        wxString url;
        wxString file;
        Outcome outcome;
        wxString reaches; // what the opener receives, or the text the message must hold
    } cases[] = {
        {"https", "https://example.org/a?b=c", "", Opened, "https://example.org/a?b=c"},
        {"http", "http://example.org", "", Opened, "http://example.org"},
        {"mixed case", "HtTpS://Example.org", "", Opened, "HtTpS://Example.org"},
        {"no scheme", "www.example.org", "", Opened, "http://www.example.org"},
        {"web link before file link", "https://example.org", text, Opened, "https://example.org"},
        {"javascript", "javascript:alert(1)", "", Refused, "\"javascript:\""},
        {"file scheme", "file:///etc/passwd", "", Refused, "\"file:\""},
        {"file scheme in the file link", "", "FILE:///etc/passwd", Refused, "\"file:\""},
        {"text file", "", text, Opened, text},
        {"executable, declined", "", program, AskedNo, program},
        {"executable, accepted", "", program, AskedYes, program},
        {"desktop entry", "", launcher, AskedNo, launcher},
        {"missing file", "", folder + "/gone.txt", CannotOpen,
         "Impossible d'ouvrir le fichier " + folder + "/gone.txt"},
        {"folder", "", folder, CannotOpen, "Impossible d'ouvrir le fichier " + folder},
        {"leading dash", "", "-rf.txt", Refused, "begins with \"-\""},
        {"newline", "", newline, Refused, "control character"},
    };

    Shape* s = Rectangle();
    size_t expectedCalls = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One shape serves all cases, so both links are overwritten each time; a leftover web link
        // would otherwise win over the file link under test.
        s->URL = c.url;
        s->fileName = c.file;
        // A fresh log for each case, so a size of 1 means exactly one message in this round.
        auto seen = filetest::NewMessageLog();
        switch (c.outcome) {
        case Opened:
            // No dialog is registered here, so a message box where the link should simply open
            // fails the test.
            EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s)));
            break;
        case Refused:
        case CannotOpen:
            wxTEST_DIALOG(EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s))),
                          ExpectMessage(wxID_OK, seen));
            break;
        case AskedNo:
        case AskedYes:
            wxTEST_DIALOG(EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s))),
                          ExpectMessage(c.outcome == AskedYes ? wxID_YES : wxID_NO, seen));
            break;
        }
        if (c.outcome == Opened || c.outcome == AskedYes) {
            ++expectedCalls;
            // The count must match exactly. A call that slipped through in an earlier refused or
            // declined case makes the total too high and fails here, or after the loop.
            ASSERT_TRUE(WaitFor([&] { return opener.Calls().size() == expectedCalls; }));
            // The whole link has to arrive as one argument, so the expected call is a list with a
            // single entry, in the UTF-8 bytes the script receives.
            EXPECT_EQ(opener.Calls().back(),
                      std::vector<std::string>{std::string(c.reaches.utf8_str())});
        }
        if (c.outcome == Refused || c.outcome == CannotOpen) {
            ASSERT_EQ(seen->size(), 1u);
            EXPECT_TRUE(seen->at(0).message.Contains(c.reaches)) << seen->at(0).message;
            // The box for a file that cannot be opened has its own French caption, matching its
            // message text; the refusals use the English one.
            EXPECT_EQ(seen->at(0).caption, c.outcome == CannotOpen ? "Erreur" : "Error");
            EXPECT_TRUE(seen->at(0).style & wxICON_ERROR);
        }
        if (c.outcome == AskedNo || c.outcome == AskedYes) {
            // The user sees the whole path before anything opens, and No is the default.
            ASSERT_EQ(seen->size(), 1u);
            EXPECT_TRUE(seen->at(0).message.Contains(c.reaches)) << seen->at(0).message;
            EXPECT_TRUE(seen->at(0).style & wxNO_DEFAULT);
        }
    }
    // Whatever was refused never arrives late.
    Pump(300);
    EXPECT_EQ(opener.Calls().size(), expectedCalls);
    EXPECT_FALSE(wxFileName::FileExists("/tmp/should-not-run"));
}

TEST_F(LinksTest, LinkedModelsOpenInANewTabFromWhereTheyAreOrFromTheModelsFolder)
{
    // Counted before the two model files are written, so the later totals cover only the tabs that
    // links open.
    const size_t pages = frame->notebook->GetPageCount();
    // The extension is in capitals on purpose: the link must still be taken for a model and not
    // handed to the desktop.
    const wxString upper = SavedModel(folder + "/Plan.VMF");
    const wxString moved = SavedModel(GetVorlentApp()->environment.modelsDir + "/Moved.vmf");
    Shape* s = Rectangle();

    s->fileName = upper;
    EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s)));
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    VorlentCanvas* opened = frame->ActiveCanvas();
    ASSERT_NE(opened, canvas);
    EXPECT_EQ(opened->modelPath, upper);
    // The tab shows the file name without folder and extension: /Plan.VMF becomes "Plan".
    EXPECT_EQ(frame->notebook->GetPageText(frame->notebook->GetSelection()), "Plan");
    ASSERT_EQ(opened->model->shapes.size(), 1u);
    EXPECT_EQ(opened->model->shapes.front()->text, "linked");

    // Linked from a folder it has left since: found by its name among the models.
    s->fileName = folder + "/old/place/Moved.vmf";
    EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s)));
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 2);
    EXPECT_EQ(frame->ActiveCanvas()->modelPath, moved);

    // Nowhere at all: one message, and no tab left behind.
    frame->notebook->SetSelection(frame->notebook->GetPageIndex(canvas));
    s->fileName = folder + "/missing.vmf";
    auto seen = filetest::NewMessageLog();
    wxTEST_DIALOG(EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnLinkIcon(s))),
                  ExpectMessage(wxID_OK, seen));
    EXPECT_EQ(frame->notebook->GetPageCount(), pages + 2);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ(seen->at(0).message, "Impossible d'ouvrir le fichier " + folder + "/missing.vmf");
    EXPECT_EQ(seen->at(0).caption, "Erreur");
    EXPECT_EQ(frame->ActiveCanvas(), canvas);
    EXPECT_EQ(frame->currentCanvas, canvas);
}

TEST_F(LinksTest, DoubleClickOnTheNoteIconEditsTheNote)
{
    Shape* s = Rectangle();
    // Off both icons nothing is handled here.
    EXPECT_FALSE(canvas->OpenLinkOrNoteAt(s, s->GetCentre()));
    s->note = "first";
    // The return value tells that the double click was handled; it comes only after the dialog has
    // been answered.
    wxTEST_DIALOG(EXPECT_TRUE(canvas->OpenLinkOrNoteAt(s, OnNoteIcon(s))),
                  wxExpectModal<NoteDlg>([](NoteDlg* dlg) {
                      EXPECT_EQ(dlg->noteText->GetValue(), "first");
                      dlg->noteText->SetValue("second");
                  }));
    EXPECT_EQ(s->note, "second");
    EXPECT_TRUE(canvas->model->modified);
    // Hidden icons open nothing.
    s->iconsShown = false;
    EXPECT_FALSE(canvas->OpenLinkOrNoteAt(s, OnNoteIcon(s)));
}

// These tests move the real pointer, so the frame is raised and the canvas must be on screen
// before any of them starts.
class NotePopupTest : public LinksTest {
protected:
    void SetUp() override
    {
        LinksTest::SetUp();
        canvas->SetMode(ID_TOOL_SELECTION);
        frame->Raise();
        ASSERT_TRUE(WaitFor([&] { return canvas->IsShownOnScreen(); }));
        shape = Rectangle();
        // Long on purpose: the hovering test needs a text that takes more than one line.
        shape->note = "A note long enough to be wrapped over more than one line of the pop-up";
        Pump(30);
    }

    // Takes a logical point, like the icon helpers, and leaves the conversion to the support
    // function.
    void MoveTo(const wxPoint& logical) { testsupport::MovePointer(sim, canvas, logical, 30); }

    wxUIActionSimulator sim;
    Shape* shape = nullptr;
};

// The four tools with a real click on a shape, and where their dialogs come up.
using LinkToolsTest = NotePopupTest;

TEST_F(LinkToolsTest, EachToolWorksOnTheClickedShapeWithItsDialogAtThePointer)
{
    const wxPoint centre = shape->GetCentre();
    // Only presses the button. The tool acts on the press, and its dialog comes up while the
    // events are pumped, within the surrounding wxTEST_DIALOG.
    auto clickWithTool = [&](int tool) {
        SendCommand(frame, tool);
        ASSERT_EQ(canvas->mode, tool);
        MoveTo(centre);
        // A second press soon after the first would count as a double click.
        testsupport::WaitOutDoubleClick();
        sim.MouseDown();
        Pump(40);
    };
    // Kept apart from the press so that the button goes up after the dialog has been answered,
    // leaving no button held for the next tool.
    auto release = [&] {
        sim.MouseUp();
        Pump(40);
    };
    // Filled by the fillers while the dialog exists, and compared after it has closed.
    wxPoint shownAt;
    // Logical to device to screen coordinates, the system in which a top-level window reports its
    // position.
    const wxPoint pointer = canvas->ClientToScreen(canvas->ToDevice(centre));

    wxTEST_DIALOG(clickWithTool(ID_TOOL_LINK), wxExpectModal<LinkDlg>([&](LinkDlg* dlg) {
                      shownAt = dlg->GetPosition();
                      ChooseRadio(dlg->webRadio);
                      dlg->webText->SetValue("https://example.org");
                  }));
    release();
    EXPECT_EQ(shape->URL, "https://example.org");
    EXPECT_EQ(shownAt, pointer);

    wxTEST_DIALOG(clickWithTool(ID_TOOL_ADD_NOTE), wxExpectModal<NoteDlg>([&](NoteDlg* dlg) {
                      shownAt = dlg->GetPosition();
                      dlg->noteText->SetValue("rewritten");
                  }));
    release();
    EXPECT_EQ(shape->note, "rewritten");
    EXPECT_EQ(shownAt, pointer);

    wxTEST_DIALOG(clickWithTool(ID_TOOL_BREAK_LINK), ExpectMessage(wxID_YES));
    release();
    EXPECT_TRUE(shape->URL.empty());
    wxTEST_DIALOG(clickWithTool(ID_TOOL_ERASE_NOTE), ExpectMessage(wxID_YES));
    release();
    EXPECT_TRUE(shape->note.empty());

    // From the menu, with the pointer above the canvas: the dialog comes up at the shape.
    const wxRect onScreen = canvas->GetScreenRect();
    // The point lies 20 pixels over the canvas's top edge, so the pointer position cannot serve as
    // the place for the dialog.
    const wxPoint above(onScreen.x + 100, onScreen.y - 20);
    sim.MouseMove(above);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == above; }, 2000));
    canvas->model->Select(shape);
    // Cancelled, since only the position matters here.
    wxTEST_DIALOG(
        SendCommand(frame, ID_TOOL_ADD_NOTE),
        wxExpectModal<NoteDlg>([&](NoteDlg* dlg) { shownAt = dlg->GetPosition(); }, wxID_CANCEL));
    EXPECT_EQ(shownAt, canvas->ClientToScreen(canvas->ToDevice(shape->anchor)));
}

TEST_F(NotePopupTest, HoveringOpensOnePopupThatClosesAfterTwoSeconds)
{
    // Uses real pointer motion, unlike HoverNoteIcon(), so the pop-up comes some events later and
    // has to be waited for.
    MoveTo(OnNoteIcon(shape));
    ASSERT_TRUE(WaitFor([] { return NoteFrame::OpenPopups().size() == 1; }));
    NoteFrame* popup = NoteFrame::OpenPopups().front();
    EXPECT_TRUE(shape->noteShown);
    EXPECT_EQ(popup->GetElement(), shape);
    EXPECT_EQ(popup->GetParent(), canvas);
    EXPECT_EQ(popup->GetBackgroundColour(), wxColour(241, 224, 139));
    // Wrapped: the line breaks stand where blanks were.
    wxString shown = popup->NoteLabel()->GetLabel();
    EXPECT_TRUE(shown.Contains("\n"));
    // Turning the breaks back into blanks must give the original note, which shows that wrapping
    // neither drops nor adds a character.
    shown.Replace("\n", " ");
    EXPECT_EQ(shown, shape->note);
    // Never smaller than 150 x 100, and the whole note fits.
    EXPECT_GE(popup->GetSize().x, popup->FromDIP(150));
    EXPECT_GE(popup->GetSize().y, popup->FromDIP(100));
    EXPECT_LE(popup->NoteLabel()->GetBestSize().x, popup->GetClientSize().x);
    // More hovering meanwhile opens no second one.
    HoverNoteIcon(shape);
    HoverNoteIcon(shape);
    EXPECT_EQ(NoteFrame::OpenPopups().size(), 1u);
    // The pointer leaves the icon, so no stray motion opens a new pop-up while the test waits for
    // the list to become empty.
    MoveTo(wxPoint(700, 500));

    // Twice the two seconds of the pop-up's life, to leave room for a slow machine.
    ASSERT_TRUE(WaitFor([] { return NoteFrame::OpenPopups().empty(); }, 4000));
    // The flag has to fall when the pop-up closes; while it is set, hovering opens nothing, as the
    // second hover below relies on.
    EXPECT_FALSE(shape->noteShown);
    HoverNoteIcon(shape);
    EXPECT_EQ(NoteFrame::OpenPopups().size(), 1u);
}

TEST_F(NotePopupTest, ClickingThePopupEditsTheNoteOfItsElement)
{
    // The pop-up comes up at the pointer, so the pointer goes somewhere known first.
    MoveTo(wxPoint(600, 400));
    HoverNoteIcon(shape);
    ASSERT_EQ(NoteFrame::OpenPopups().size(), 1u);
    NoteFrame* popup = NoteFrame::OpenPopups().front();
    ASSERT_TRUE(WaitFor([&] { return popup->IsShownOnScreen(); }));
    Pump(50);
    // A few pixels inside the corner, so the click lands on the pop-up and not on its edge or on
    // the canvas beneath.
    const wxPoint inside = popup->GetScreenRect().GetTopLeft() + wxPoint(4, 4);
    sim.MouseMove(inside);
    ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == inside; }, 2000));
    // Set by the filler. The click is only queued, so the block has to keep the event loop running
    // until the dialog has really been answered.
    bool edited = false;
    wxTEST_DIALOG(
        {
            sim.MouseClick();
            WaitFor([&] { return edited; }, 1500);
        },
        wxExpectModal<NoteDlg>([&](NoteDlg* dlg) {
            edited = true;
            EXPECT_EQ(dlg->noteText->GetValue(), shape->note);
            dlg->noteText->SetValue("edited from the pop-up");
        }));
    EXPECT_EQ(shape->note, "edited from the pop-up");
}

// The pop-up outlives its element in every way the element can go; the sanitizers watch what it
// does when its timer fires.
TEST_F(NotePopupTest, APopupOutlivesItsElementSafely)
{
    // Each entry makes the element disappear in its own way while the pop-up is open; the loop
    // then puts the same demands on all of them.
    struct Case {
        const char* how;
        std::function<void(Shape*)> remove;
    } cases[] = {
        {"deleted", [&](Shape* s) { canvas->DeleteShape(s); }},
        {"undone away",
         [&](Shape*) {
             // The element was the last thing added: its snapshot is before it.
             SendCommand(frame, ID_UNDO);
         }},
        {"deleted after a click on the pop-up",
         [&](Shape* s) {
             NoteFrame* popup = NoteFrame::OpenPopups().back();
             wxMouseEvent click(wxEVT_LEFT_DOWN);
             click.SetEventObject(popup);
             // Processing the click returns before the note dialog opens, which leaves a gap in
             // which the element is deleted.
             popup->GetEventHandler()->ProcessEvent(click);
             // The note dialog was not opened yet, and must not open for what has gone.
             canvas->DeleteShape(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The snapshot is taken before the rectangle is added, so in the "undone away" case one
        // undo removes exactly this shape.
        canvas->SaveUndoState();
        Shape* s = Rectangle(wxPoint(700, 300));
        s->note = "short-lived";
        HoverNoteIcon(s);
        ASSERT_EQ(NoteFrame::OpenPopups().size(), 1u);
        c.remove(s);
        // The pop-up is still open but must have let go of its element at once, not only when its
        // timer fires. From here on s must not be used.
        EXPECT_EQ(NoteFrame::OpenPopups().front()->GetElement(), nullptr);
        // Lets the timer fire with no element behind it, and makes sure the next round starts
        // without a pop-up.
        ASSERT_TRUE(WaitFor([] { return NoteFrame::OpenPopups().empty(); }, 4000));
    }
}

TEST_F(NotePopupTest, ClosingTheTabTakesItsPopupWithIt)
{
    SendCommand(frame, ID_NEW);
    VorlentCanvas* second = frame->ActiveCanvas();
    ASSERT_NE(second, canvas);
    Shape* s = second->model->AddRectangle(wxPoint(300, 250), 0);
    s->note = "in the second tab";
    // HoverNoteIcon() sends to the fixture's canvas, so the motion for the second one is built
    // here.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(second->ToDevice(OnNoteIcon(s)));
    motion.SetEventObject(second);
    second->GetEventHandler()->ProcessEvent(motion);
    ASSERT_EQ(NoteFrame::OpenPopups().size(), 1u);
    // Deletes the canvas together with its tab. The canvas is the pop-up's parent, so the pop-up
    // has to go in the same step, and the list is checked without waiting.
    frame->notebook->DeletePage(frame->notebook->GetPageIndex(second));
    EXPECT_TRUE(NoteFrame::OpenPopups().empty());
    // Runs the event loop past the pop-up's lifetime, so that a timer left behind would still fire
    // within this test.
    Pump(NoteFrame::kLifetimeMs + 200);
}

} // namespace
