// The commands that make models from text and ideas, driven as the user drives them: importing a
// text file, saving a model as text, brainstorming, a new model with shapes and distilling.
#include <functional>

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include "DialogSupport.h"
#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/AddShapesDlg.h"
#include "dialogs/BrainstormingDlg.h"
#include "dialogs/ChooseShapeDlg.h"
#include "document/SafeFile.h"
#include "frame/VorlentFrame.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

using filetest::ExpectFile;
using filetest::ExpectMessage;
using testsupport::ExpectTitle;
using testsupport::SendCommand;

// Checks the radio button of a kind (1 to 5, or none for 0) and presses "Ok", or cancels.
template <> class wxExpectModal<ChooseShapeDlg> : public wxExpectModalBase<ChooseShapeDlg> {
public:
    // The reply decides whether the choice counts: with wxID_CANCEL the button is still checked,
    // but "Ok" is not pressed.
    explicit wxExpectModal(int choice, int reply = wxID_OK) : pick(choice), answer(reply) {}

protected:
    // Runs in place of the dialog's modal loop. The dialog exists but is not shown, so its
    // controls are set directly, and the returned id becomes the result of ShowModal.
    int OnInvoked(ChooseShapeDlg* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Choose a shapes :");
        // The first kind is checked when the dialog opens.
        EXPECT_TRUE(dlg->radios[0]->GetValue());
        // Kinds count from 1 and the buttons from 0, so kind 5 is radios[4].
        if (pick >= 1)
            dlg->radios[pick - 1]->SetValue(true);
        if (answer == wxID_OK)
            testsupport::PressOk(dlg);
        return answer;
    }

    int pick;
    int answer;
};

// Sets the five counts and answers OK, or cancels.
template <> class wxExpectModal<AddShapesDlg> : public wxExpectModalBase<AddShapesDlg> {
public:
    explicit wxExpectModal(std::array<int, 5> wanted, int reply = wxID_OK)
        : counts(wanted), answer(reply)
    {
    }

protected:
    int OnInvoked(AddShapesDlg* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), "Create a new Model with the following shapes :");
        for (size_t i = 0; i < counts.size(); ++i) {
            // The five fields have consecutive ids: 6062 for the first up to 6066 for the last.
            EXPECT_EQ(dlg->spins[i]->GetId(), 6062 + static_cast<int>(i));
            EXPECT_EQ(dlg->spins[i]->GetValue(), 0);
            EXPECT_EQ(dlg->spins[i]->GetMax(), 100);
            // Set after the checks, which need the value the dialog opened with. No button is
            // pressed here; the reply alone ends the dialog.
            dlg->spins[i]->SetValue(counts[i]);
        }
        return answer;
    }

    std::array<int, 5> counts;
    int answer;
};

// Runs a session: the script drives the dialog as the user would, and returns how it ends.
template <> class wxExpectModal<BrainstormingDlg> : public wxExpectModalBase<BrainstormingDlg> {
public:
    // The session may capture the test's variables by reference, as it runs within the statement
    // that sends the command.
    explicit wxExpectModal(std::function<int(BrainstormingDlg*)> session) : run(session) {}

protected:
    // The session's return value becomes the result of ShowModal. That alone runs no button
    // handler, so a session that needs the work done on OK must click the button before returning.
    int OnInvoked(BrainstormingDlg* dlg) const override { return run(dlg); }

    std::function<int(BrainstormingDlg*)> run;
};

namespace {

// Sends a button event to the dialog with the button as its source. The handler has finished when
// this returns, so the next line of a session can check its effect.
void Click(wxWindow* dlg, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dlg->FindWindow(id));
    dlg->GetEventHandler()->ProcessEvent(event);
}

// Types ideas as the idea field receives them: the text, then Return.
void EnterIdeas(BrainstormingDlg* dlg, std::initializer_list<const char*> ideas)
{
    for (const char* idea : ideas) {
        // ChangeValue sets the text without sending a text event, so the Return below is the one
        // event the dialog gets for an idea.
        dlg->ideaField->ChangeValue(idea);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, dlg->ideaField->GetId());
        enter.SetEventObject(dlg->ideaField);
        dlg->ideaField->GetEventHandler()->ProcessEvent(enter);
    }
}

// Keeps the order in which the model holds its shapes, so one comparison checks both the texts and
// their order.
std::vector<wxString> TextsOf(VorlentCanvas* canvas)
{
    std::vector<wxString> texts;
    for (Shape* s : canvas->model->shapes)
        texts.push_back(s->text);
    return texts;
}

// Gives each test a fresh folder, so a listing of its entries shows exactly what the test and the
// command left there.
class IdeasCommands : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        dir = filetest::FreshFolder();
    }
    void TearDown() override
    {
        // The hook is set through a free function and outlasts the test. Clearing it here also
        // covers a test that stopped at a failed ASSERT, since TearDown still runs then.
        SetWriteFaultHook(nullptr);
        FrameTest::TearDown();
    }

    // Writes the bytes exactly as given, so a test decides on line ends and encoding itself. The
    // path is returned even if writing fails, and the failure is recorded.
    wxString TextFile(const wxString& name, const std::string& bytes)
    {
        const wxString path = dir + "/" + name;
        EXPECT_TRUE(filetest::WriteBytes(path, bytes));
        return path;
    }

    wxString dir;
};

} // namespace

TEST_F(IdeasCommands, ImportMakesANamedTabWithAShapePerLineOfTheChosenKind)
{
    // Four lines: "A", an empty one, a tab with "B" and three spaces. Just the empty line is
    // dropped; the line of spaces still makes a shape and the tab stays in its text, which leaves
    // three shapes.
    const wxString path = TextFile("plan.txt", "A\r\n\r\n\tB\r\n   \r\n");
    auto seen = filetest::NewFileDialogLog();
    const size_t pages = frame->notebook->GetPageCount();
    // The expectations are met in the order given: the file is chosen first, then the kind of
    // shape.
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_TEXT), ExpectFile(path, wxID_OK, seen),
                  wxExpectModal<ChooseShapeDlg>(5));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Open a text file");
    EXPECT_EQ((*seen)[0].wildcard, "Text files (*.txt)|*.txt");
    EXPECT_TRUE((*seen)[0].mustExist);

    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    VorlentCanvas* canvas = frame->ActiveCanvas();
    EXPECT_EQ(frame->notebook->GetPageIndex(canvas), static_cast<int>(pages));
    // The tab takes the file's name without its extension.
    EXPECT_EQ(frame->notebook->GetPageText(pages), "plan");
    // The text file does not become the model's own file: there is no path to save back to, and
    // the model counts as modified.
    EXPECT_TRUE(canvas->modelPath.empty());
    EXPECT_TRUE(canvas->model->modified);
    EXPECT_EQ(TextsOf(canvas), (std::vector<wxString>{"A", "\tB", "   "}));
    for (Shape* s : canvas->model->shapes)
        EXPECT_EQ(s->Kind(), ElementKind::Circle);
}

TEST_F(IdeasCommands, ImportWithTheShapeDialogCancelledMakesPointyHexagons)
{
    // UTF-16 with its byte-order mark: "Idée".
    const wxString path = TextFile("utf16.txt", std::string("\xFF\xFEI\0d\0\xE9\0e\0", 10));
    // Cancel in the shape dialog does not stop the import. The shape is still made, as a hexagon.
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_TEXT), ExpectFile(path),
                  wxExpectModal<ChooseShapeDlg>(3, wxID_CANCEL));
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_EQ(canvas->model->shapes.front()->Kind(), ElementKind::Hexagon);
    // The literal is split because "e" is a hexadecimal digit: written in one piece, it would be
    // read as part of the escape before it.
    EXPECT_EQ(canvas->model->shapes.front()->text, wxString::FromUTF8("Id\xC3\xA9"
                                                                      "e"));
}

TEST_F(IdeasCommands, ImportRefusesWhatIsNoTextAndLeavesNoTabBehind)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // start of it
    };
    // The first case is the start of a PNG file: 8 bytes of signature, 4 of length and 4 of chunk
    // name. The length 16 is given because the zero bytes would otherwise end the string early.
    // The second case has line ends and nothing else.
    const Case cases[] = {
        {"picture.txt", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "\"picture.txt\" is not"},
        {"empty.txt", "\r\n\r\n", "\"empty.txt\" holds no text"},
    };
    const size_t pages = frame->notebook->GetPageCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = filetest::NewMessageLog();
        // No shape dialog is expected here, so the refusal must come before the kind is asked for;
        // an unexpected dialog fails the test.
        wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_TEXT), ExpectFile(TextFile(c.name, c.bytes)),
                      ExpectMessage(wxID_OK, log));
        ASSERT_EQ(log->size(), 1u);
        EXPECT_TRUE((*log)[0].message.StartsWith(c.message)) << (*log)[0].message;
        EXPECT_EQ((*log)[0].caption, "Message");
        EXPECT_EQ(frame->notebook->GetPageCount(), pages);
    }

    // A file gone between the choice and the reading.
    auto log = filetest::NewMessageLog();
    // The path is chosen but was never written, so opening it fails with a message of its own and
    // no tab is added.
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_TEXT), ExpectFile(dir + "/gone.txt"),
                  ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Failed opening file");
    EXPECT_EQ(frame->notebook->GetPageCount(), pages);
}

TEST_F(IdeasCommands, ImportAsksBeforeMakingMoreThanTenThousandShapes)
{
    std::string many;
    // One line more than 10,000, the smallest count that brings up the question.
    for (int i = 0; i < 10001; ++i)
        many += "idea\n";
    const wxString path = TextFile("many.txt", many);
    const size_t pages = frame->notebook->GetPageCount();
    auto log = filetest::NewMessageLog();
    // After No, neither a shape dialog nor a new tab may follow.
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_TEXT), ExpectFile(path),
                  ExpectMessage(wxID_NO, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_TRUE((*log)[0].message.Contains("10001 lines")) << (*log)[0].message;
    EXPECT_TRUE((*log)[0].style & wxYES_NO);
    EXPECT_EQ(frame->notebook->GetPageCount(), pages);

    // A file over 1 MiB is asked about before it is even read.
    const wxString big = TextFile("big.txt", "A\nB\nC" + std::string(1100 * 1024, '\n'));
    // The log is used again, so it is emptied to let the count below stand for this import alone.
    log->clear();
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_TEXT), ExpectFile(big), ExpectMessage(wxID_YES, log),
                  wxExpectModal<ChooseShapeDlg>(3));
    // One question, about the size. The file has over a million line ends but just three lines
    // with text, so the question about the number of lines does not come up.
    ASSERT_EQ(log->size(), 1u);
    // The size is 1100 * 1024 line ends plus the 5 bytes in front, 1126405 bytes, which is above 1
    // MiB (1048576) and is shown rounded.
    EXPECT_TRUE((*log)[0].message.StartsWith("\"big.txt\" is 1.1 MB large")) << (*log)[0].message;
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(frame->ActiveCanvas()->model->shapes.size(), 3u);
}

TEST_F(IdeasCommands, SaveAsTextWritesTheIndentedListAndLeavesTheModelAsItWas)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    auto log = filetest::NewMessageLog();
    // With an empty model the error comes at once, and no file dialog is expected before it.
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_TEXT), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Nothing to write");
    EXPECT_EQ((*log)[0].caption, "Error");
    EXPECT_TRUE((*log)[0].style & wxICON_ERROR);

    canvas->model->AddRectangle(wxPoint(200, 200), 0)->text = "A";
    canvas->model->AddRectangle(wxPoint(500, 200), 0)->text = "B";
    // Cleared after the shapes are added, so that the check below shows that saving as text leaves
    // the flag alone.
    canvas->model->modified = false;
    const wxString path = dir + "/ideas.txt";
    auto seen = filetest::NewFileDialogLog();
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_TEXT), ExpectFile(path, wxID_OK, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Save the current model as a text file");
    EXPECT_TRUE((*seen)[0].save);
    EXPECT_TRUE((*seen)[0].overwritePrompt);
    // Each of these shapes stands outside a cluster and is written as one tab, its text and a
    // carriage return with line feed.
    EXPECT_EQ(filetest::ReadBytes(path), "\tA\r\n\tB\r\n");
    EXPECT_FALSE(canvas->model->modified);
    // Nothing beside it: the temporary file took the old one's place.
    EXPECT_EQ(filetest::Entries(dir), std::vector<wxString>{"ideas.txt"});
}

TEST_F(IdeasCommands, AFailedSaveAsTextKeepsTheOldFileAndSaysSo)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    canvas->model->AddHexagon(wxPoint(200, 200))->text = "new";
    const wxString path = TextFile("kept.txt", "\told\r\n");
    // The hook is asked at each step of writing and returns an error number, or 0 to go on. Here
    // the Write step fails as on a full disk, after the steps before it went through.
    SetWriteFaultHook([](WriteStep step) { return step == WriteStep::Write ? ENOSPC : 0; });
    auto log = filetest::NewMessageLog();
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_TEXT), ExpectFile(path), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Failed to write to the text file");
    EXPECT_EQ((*log)[0].caption, "Error");
    EXPECT_TRUE((*log)[0].style & wxICON_ERROR);
    // The old content survives because the new text goes into a temporary file first. The listing
    // below shows that this file is cleaned up after the failure.
    EXPECT_EQ(filetest::ReadBytes(path), "\told\r\n");
    EXPECT_EQ(filetest::Entries(dir), std::vector<wxString>{"kept.txt"});

    // Without the hook, the next failure comes from the missing folder alone, and it has a
    // different message from a failed write.
    SetWriteFaultHook(nullptr);
    log->clear();
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_TEXT), ExpectFile(dir + "/no/such/folder.txt"),
                  ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Failed to create the text file");
}

TEST_F(IdeasCommands, BrainstormingBatchesLineUpAndOkAddsTheSubjectAsATitle)
{
    VorlentCanvas* empty = frame->ActiveCanvas();
    const size_t pages = frame->notebook->GetPageCount();
    // The session makes shapes in two ways: the first batch by its button, the last idea by OK,
    // which also turns the subject into a title.
    wxTEST_DIALOG(SendCommand(frame, ID_BRAINSTORMING),
                  wxExpectModal<BrainstormingDlg>([&](BrainstormingDlg* dlg) {
                      EXPECT_EQ(dlg->GetTitle(), "Brainstorming mode");
                      EXPECT_EQ(dlg->canvas, empty);
                      dlg->subjectField->ChangeValue("Holidays");
                      dlg->radios[2]->SetValue(true);
                      // Three entries but two ideas: Return on an empty field adds nothing to the
                      // list.
                      EnterIdeas(dlg, {"sea", "", "hills"});
                      EXPECT_EQ(dlg->ideaList->GetCount(), 2u);
                      Click(dlg, BrainstormingDlg::ID_CREATE_SHAPES);
                      // Making a batch empties the list, so OK later adds "town" alone and does
                      // not repeat the first two.
                      EXPECT_EQ(dlg->ideaList->GetCount(), 0u);
                      EnterIdeas(dlg, {"town"});
                      Click(dlg, wxID_OK);
                      return wxID_OK;
                  }));
    // The empty model was used, not a new tab.
    EXPECT_EQ(frame->notebook->GetPageCount(), pages);
    ASSERT_EQ(empty->model->shapes.size(), 4u);
    // The title comes last, since OK first makes shapes from the ideas still in the list and then
    // adds the subject.
    EXPECT_EQ(TextsOf(empty), (std::vector<wxString>{"sea", "hills", "town", "Holidays"}));
    // Copied into a vector so that the shapes can be reached by index.
    std::vector<Shape*> shapes(empty->model->shapes.begin(), empty->model->shapes.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shapes[i]->Kind(), ElementKind::Rectangle);
    // The second batch goes on where the first ended.
    EXPECT_EQ(shapes[2]->rect.y, shapes[0]->rect.y);
    // The third shape starts to the right of the second one's edge, so the batches do not overlap.
    EXPECT_GT(shapes[2]->rect.x, shapes[1]->rect.GetRight());
    EXPECT_EQ(shapes[3]->Kind(), ElementKind::Title);
    EXPECT_EQ(shapes[3]->rect.GetPosition(), wxPoint(500, 10));
    EXPECT_EQ(shapes[3]->fontsize, empty->model->defaults.titleFontSize);
    EXPECT_EQ(empty->mode, ID_TOOL_SELECTION);

    // A model with shapes gets a new tab; Cancel keeps the batch already made.
    wxTEST_DIALOG(SendCommand(frame, ID_BRAINSTORMING),
                  wxExpectModal<BrainstormingDlg>([&](BrainstormingDlg* dlg) {
                      // The first model now holds four shapes, so the dialog works on another
                      // canvas.
                      EXPECT_NE(dlg->canvas, empty);
                      dlg->subjectField->ChangeValue("dropped");
                      EnterIdeas(dlg, {"kept"});
                      Click(dlg, BrainstormingDlg::ID_CREATE_SHAPES);
                      EnterIdeas(dlg, {"dropped too"});
                      // Cancel drops the subject and the idea still in the list. "kept" is in the
                      // model already and is not taken back.
                      return wxID_CANCEL;
                  }));
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(TextsOf(frame->ActiveCanvas()), std::vector<wxString>{"kept"});
    EXPECT_EQ(empty->model->shapes.size(), 4u);
}

TEST_F(IdeasCommands, BrainstormingOkWithNothingChangesNothing)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    wxTEST_DIALOG(SendCommand(frame, ID_BRAINSTORMING),
                  wxExpectModal<BrainstormingDlg>([&](BrainstormingDlg* dlg) {
                      // No subject and no ideas: OK must neither add an empty title nor mark the
                      // model as modified.
                      Click(dlg, wxID_OK);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(canvas->model->shapes.empty());
    EXPECT_FALSE(canvas->model->modified);
}

TEST_F(IdeasCommands, BrainstormingClusterGathersTheBatchAndAsksItsTitle)
{
    // Set before the dialog opens, so that the style checked below is known to come from the
    // frame's defaults.
    frame->defaults.clusterShape = 3;
    VorlentCanvas* canvas = frame->ActiveCanvas();
    // The title is asked for after the brainstorming dialog has opened, so its expectation stands
    // second. The session ends with Cancel, and the cluster stays all the same.
    wxTEST_DIALOG(SendCommand(frame, ID_BRAINSTORMING),
                  wxExpectModal<BrainstormingDlg>([&](BrainstormingDlg* dlg) {
                      EnterIdeas(dlg, {"A", "B"});
                      Click(dlg, BrainstormingDlg::ID_CREATE_CLUSTER);
                      return wxID_CANCEL;
                  }),
                  ExpectTitle("Letters"));
    ASSERT_EQ(canvas->model->clusters.size(), 1u);
    const Cluster* cluster = canvas->model->clusters.front();
    EXPECT_EQ(cluster->style, 3);
    EXPECT_EQ(cluster->text, "Letters");
    // Checked before the members are reached by index; they keep the order in which the ideas were
    // entered.
    ASSERT_EQ(cluster->members.size(), 2u);
    EXPECT_EQ(cluster->members[0]->text, "A");
    EXPECT_EQ(cluster->members[1]->text, "B");
    for (const Shape* m : cluster->members)
        EXPECT_TRUE(cluster->rect.Contains(m->rect));
    // The ideas belong to the cluster's members and are not also listed among the model's free
    // shapes.
    EXPECT_TRUE(canvas->model->shapes.empty());
    EXPECT_TRUE(canvas->model->selection.empty());
}

// Real keys in a shown dialog: Return enters the idea and leaves the dialog open.
TEST_F(IdeasCommands, ReturnInTheIdeaFieldEntersTheIdea)
{
    // Made on the heap and shown without a modal loop, so the test keeps control and can send
    // keys. Destroy at the end hands the deletion to wxWidgets, so there is no delete.
    auto* dlg = new BrainstormingDlg(frame, frame->ActiveCanvas());
    dlg->Show();
    ASSERT_TRUE(testsupport::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    dlg->Raise();
    dlg->ideaField->SetFocus();
    // Real keys go to the window with the focus, so typing must not start before the field has it.
    ASSERT_TRUE(testsupport::WaitFor([&] { return wxWindow::FindFocus() == dlg->ideaField; }));
    wxUIActionSimulator sim;
    // The first Return meets an empty field. There is no change to wait for, so the test gives it
    // a fixed time and then checks that the list is still empty.
    sim.Char(WXK_RETURN);
    testsupport::Pump(100);
    EXPECT_EQ(dlg->ideaList->GetCount(), 0u);
    sim.Text("sea");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(testsupport::WaitFor([&] { return dlg->ideaList->GetCount() == 1; }));
    EXPECT_EQ(dlg->ideaList->GetString(0), "sea");
    EXPECT_TRUE(dlg->ideaField->GetValue().empty());
    // Return must not act as the dialog's default button, which would close it after the first
    // idea.
    EXPECT_TRUE(dlg->IsShown());
    dlg->Destroy();
    testsupport::Pump(20);
}

TEST_F(IdeasCommands, NewWithShapesFillsANewTabOrAddsNothingWhenCancelled)
{
    const size_t pages = frame->notebook->GetPageCount();
    // Kept to show that a cancelled dialog uses up no number: the next model follows on without a
    // gap.
    const unsigned int counter = frame->modelCounter;
    wxTEST_DIALOG(SendCommand(frame, ID_NEW_WITH_SHAPES),
                  wxExpectModal<AddShapesDlg>({1, 1, 1, 1, 1}, wxID_CANCEL));
    EXPECT_EQ(frame->notebook->GetPageCount(), pages);
    EXPECT_EQ(frame->modelCounter, counter);

    // Two of each of the five kinds, ten shapes in all.
    wxTEST_DIALOG(SendCommand(frame, ID_NEW_WITH_SHAPES),
                  wxExpectModal<AddShapesDlg>({2, 2, 2, 2, 2}));
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    EXPECT_EQ(frame->modelCounter, counter + 1);
    // The new model takes the counter's old value, and the counter then goes up by one. With a
    // counter of 2 the tab reads "Vorlent Model  2", with two spaces because "% d" adds one.
    EXPECT_EQ(frame->notebook->GetPageText(pages), wxString::Format("Vorlent Model % d", counter));
    VorlentCanvas* canvas = frame->ActiveCanvas();
    EXPECT_EQ(frame->notebook->GetPageIndex(canvas), static_cast<int>(pages));
    ASSERT_EQ(canvas->model->shapes.size(), 10u);
    int n = 0;
    // The shapes are numbered from 1 to 10 in list order, across the kinds and without gaps.
    for (const Shape* s : canvas->model->shapes)
        EXPECT_EQ(s->number, ++n);
    EXPECT_EQ(canvas->mode, ID_TOOL_SELECTION);
    EXPECT_TRUE(canvas->modelPath.empty());

    // OK with all counts at 0 is not a cancel: the tab is still made, with an empty model.
    wxTEST_DIALOG(SendCommand(frame, ID_NEW_WITH_SHAPES),
                  wxExpectModal<AddShapesDlg>({0, 0, 0, 0, 0}));
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 2);
    EXPECT_TRUE(frame->ActiveCanvas()->model->shapes.empty());
}

TEST_F(IdeasCommands, DistillSaysWhyItCannotAndOpensASelectedTabWhenItCan)
{
    VorlentCanvas* source = frame->ActiveCanvas();
    const size_t pages = frame->notebook->GetPageCount();
    auto log = filetest::NewMessageLog();
    // The model has no cluster yet, which gives the first of the two messages in the shared log.
    wxTEST_DIALOG(SendCommand(frame, ID_DISTILL), ExpectMessage(wxID_OK, log));

    // Built by hand, so the test must link the cluster to its model and set its rectangle itself.
    // It stays in the model's list, and the test does not delete it.
    auto* untitled = new Cluster(wxPoint(0, 0), 3);
    untitled->model = source->model.get();
    untitled->InitDefaults();
    untitled->rect = wxRect(20, 20, 300, 300);
    source->model->clusters.push_back(untitled);
    wxTEST_DIALOG(SendCommand(frame, ID_DISTILL), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 2u);
    EXPECT_EQ((*log)[0].message, "Nothing to distill !");
    EXPECT_EQ((*log)[1].message, "Cluster  has no text !\nNothing to distill.");
    for (const auto& m : *log) {
        EXPECT_EQ(m.caption, "Distill");
        EXPECT_TRUE(m.style & wxICON_ERROR);
    }
    // Both refusals come before a tab is made, so the count is unchanged.
    EXPECT_EQ(frame->notebook->GetPageCount(), pages);

    // The same cluster can be distilled once it has a text, so the text was all that was missing.
    // No message box is expected this time.
    untitled->text = "Goals";
    SendCommand(frame, ID_DISTILL);
    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    VorlentCanvas* distilled = frame->ActiveCanvas();
    EXPECT_NE(distilled, source);
    // A distilled model is not saved yet.
    EXPECT_EQ(frame->notebook->GetPageText(pages), "*Distill from ");
    // The cluster's text becomes the one shape of the new model.
    ASSERT_EQ(TextsOf(distilled), std::vector<wxString>{"Goals"});
    EXPECT_TRUE(distilled->model->shapes.front()->fileName.empty());
    EXPECT_EQ(distilled->mode, ID_TOOL_SELECTION);
}
