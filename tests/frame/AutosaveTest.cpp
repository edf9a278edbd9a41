// Autosave in the main window: recovery copies of modified models follow saves, clean closes and
// the interval setting; a folder that cannot be written is said once; copies left by a program
// that died are offered at start and come back exactly.
#include <cerrno>
#include <functional>
#include <set>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/RecoveryDlg.h"
#include "document/ModelDocument.h"
#include "document/Recovery.h"
#include "document/SafeFile.h"
#include "document/TextImport.h"
#include "frame/Autosaver.h"
#include "frame/VorlentFrame.h"
#include "model/UndoSnapshot.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"
#include "shapes/Shape.h"
#include "shapes/Title.h"

using filetest::ExpectMessage;
using testsupport::Pump;
using testsupport::WaitFor;

namespace {

// What the recovery dialog showed, and how the test answers it.
struct SeenRecovery {
    std::vector<wxString> models;
    std::vector<wxString> times;
};

class ExpectRecovery : public wxExpectModalBase<RecoveryDlg, ExpectRecovery> {
public:
    ExpectRecovery(int reply, std::function<void(RecoveryDlg*)> choose = nullptr,
                   std::shared_ptr<SeenRecovery> seen = nullptr)
        : answer(reply), chooser(std::move(choose)), log(std::move(seen))
    {
    }

protected:
    int OnInvoked(RecoveryDlg* dlg) const override
    {
        if (log) {
            for (long i = 0; i < dlg->list->GetItemCount(); ++i) {
                log->models.push_back(dlg->list->GetItemText(i, 0));
                log->times.push_back(dlg->list->GetItemText(i, 1));
            }
        }
        if (chooser)
            chooser(dlg);
        return answer;
    }

private:
    int answer;
    std::function<void(RecoveryDlg*)> chooser;
    std::shared_ptr<SeenRecovery> log;
};

// Every kind of element, a cluster with members and arrows on members, texts with line breaks and
// letters beyond ASCII.
void BuildEveryKind(VorlentCanvas* c)
{
    Shape* rect = c->model->AddRectangle(wxPoint(300, 300), 0);
    rect->text = wxString::FromUTF8("Idée « une »\nzweite Zeile & <drei>");
    rect->note = wxString::FromUTF8("Notiz: ümlaut, 漢字");
    Shape* rounded = c->model->AddRectangle(wxPoint(600, 300), 2);
    rounded->fillColor = wxColour(10, 20, 30);
    Shape* hex = c->model->AddHexagon(wxPoint(900, 300));
    hex->text = "pointy";
    Shape* flat = c->model->AddFlatHexagon(wxPoint(1200, 300));
    Shape* circle = c->model->AddCircle(wxPoint(300, 700));
    auto* title =
        new Title(wxString::FromUTF8("Titre\nsur deux lignes"), wxPoint(600, 650), c->model.get());
    title->LayoutText();
    c->model->shapes.push_back(title);
    auto* line = new Line(wxPoint(100, 900), wxPoint(500, 1000), c->model.get());
    line->text = "ligne";
    c->model->shapes.push_back(line);
    Shape* m1 = c->model->AddHexagon(wxPoint(1600, 300));
    Shape* m2 = c->model->AddCircle(wxPoint(1600, 650));
    build::ClusterAround(c->model.get(), {m1, m2})->text = wxString::FromUTF8("Gruppe ä");
    build::Connect(c->model.get(), rect, rounded, 1, wxString::FromUTF8("droite\n« a »"));
    build::Connect(c->model.get(), hex, flat, 2, "stairs");
    build::Connect(c->model.get(), circle, title, 3, "curved");
    build::Connect(c->model.get(), m1, m2, 1, "between members");
    build::Connect(c->model.get(), rect, m1, 4, "to a member");
    c->model->lastNumber = 42;
    c->model->solidColour = true;
    c->model->modified = true;
}

class Autosave : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        dir = filetest::FreshFolder();
        ASSERT_NE(frame->autosaver, nullptr);
        // No round may run by itself in the middle of a test.
        frame->autosaver->SetInterval(0);
        // Copies other tests left for the offer.
        for (const wxString& f : Orphans())
            wxRemoveFile(f);
    }
    void TearDown() override
    {
        SetWriteFaultHook(nullptr);
        for (const wxString& f : Orphans())
            wxRemoveFile(f);
        FrameTest::TearDown();
    }

    static std::vector<wxString> Orphans()
    {
        return OrphanedRecoveryFiles(RecoveryDir(), ProgramRecoveryLock().Session());
    }

    // One round of copies, finished.
    void Round()
    {
        frame->autosaver->CopyModifiedModels();
        frame->autosaver->Flush();
    }

    VorlentCanvas* Modified(VorlentCanvas* canvas)
    {
        canvas->model->AddRectangle(wxPoint(300, 300), 0)->text = "work";
        canvas->model->modified = true;
        return canvas;
    }

    // Copies as a program that died left them: in the recovery folder under a session whose
    // lock nobody holds.
    wxString DeadCopy(unsigned n, const std::string& bytes)
    {
        if (!dead.Held()) {
            wxString reason;
            EXPECT_TRUE(dead.Acquire(RecoveryDir(), reason)) << reason;
        }
        const wxString path = RecoveryFilePath(RecoveryDir(), dead.Session(), n);
        EXPECT_TRUE(filetest::WriteBytes(path, bytes));
        return path;
    }
    std::string CopyBytes(VorlentCanvas* canvas, const wxString& modelPath)
    {
        RecoveryInfo info;
        info.modelPath = modelPath;
        info.written = wxDateTime::Now();
        std::string out;
        EXPECT_TRUE(SerializeRecoveryCopy(*ModelSnapshot::Take(*canvas->model),
                                          CurrentModelHeader(canvas), info, out));
        return out;
    }

    VorlentCanvas* CanvasAt(size_t i)
    {
        return dynamic_cast<VorlentCanvas*>(frame->notebook->GetPage(i));
    }

    wxString dir;
    RecoveryLock dead;
};

} // namespace

TEST_F(Autosave, CopiesFollowEditsSavesAndCleanCloses)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    // Not modified: nothing to keep.
    Round();
    EXPECT_TRUE(frame->autosaver->CopyOf(canvas).empty());

    Modified(canvas);
    Round();
    const wxString copy = frame->autosaver->CopyOf(canvas);
    ASSERT_FALSE(copy.empty());
    RecoveryInfo info;
    wxString reason;
    ASSERT_TRUE(ReadRecoveryInfo(copy, info, reason)) << reason;
    EXPECT_TRUE(info.modelPath.empty());
    EXPECT_EQ(info.modelName, frame->notebook->GetPageText(0));
    EXPECT_NE(filetest::ReadBytes(copy).find("\"work\""), std::string::npos);
    // Another program sees this copy as alive.
    EXPECT_TRUE(Orphans().empty());

    // A round without an edit writes nothing: an hour later, a copy written again would say so.
    const std::string first = filetest::ReadBytes(copy);
    frame->autosaver->SetClock([] { return wxDateTime::Now() + wxTimeSpan::Hour(); });
    Round();
    EXPECT_EQ(filetest::ReadBytes(copy), first);
    frame->autosaver->SetClock(nullptr);

    // Saving removes it; the next edit makes a new one that names the file.
    const wxString saved = dir + "/plan.vmf";
    ASSERT_TRUE(canvas->SaveModel(saved));
    frame->autosaver->Flush();
    EXPECT_FALSE(wxFileName::FileExists(copy));
    EXPECT_TRUE(frame->autosaver->CopyOf(canvas).empty());
    Round();
    EXPECT_FALSE(wxFileName::FileExists(copy)) << "an unmodified model has no copy";
    Modified(canvas);
    Round();
    ASSERT_TRUE(wxFileName::FileExists(copy));
    ASSERT_TRUE(ReadRecoveryInfo(copy, info, reason)) << reason;
    EXPECT_EQ(info.modelPath, saved);

    // A second tab closed with "No": its copy goes and never comes back.
    frame->OnNewCommand();
    VorlentCanvas* second = Modified(frame->ActiveCanvas());
    Round();
    const wxString secondCopy = frame->autosaver->CopyOf(second);
    ASSERT_TRUE(wxFileName::FileExists(secondCopy));
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->notebook->GetId());
    close.SetSelection(1);
    close.SetEventObject(frame->notebook);
    wxTEST_DIALOG(frame->notebook->GetEventHandler()->ProcessEvent(close), ExpectMessage(wxID_NO));
    ASSERT_TRUE(close.IsAllowed());
    Round();
    EXPECT_FALSE(wxFileName::FileExists(secondCopy));
    frame->notebook->DeletePage(1);

    // A clean exit ("No" for the first model) leaves nothing behind.
    wxWeakRef<VorlentFrame> alive(frame);
    wxTEST_DIALOG(frame->Close(), ExpectMessage(wxID_NO));
    Pump(50);
    ASSERT_FALSE(alive);
    frame = nullptr;
    EXPECT_FALSE(wxFileName::FileExists(copy));
}

TEST_F(Autosave, TheIntervalTimesRoundsAndZeroTurnsThemOff)
{
    // Seconds as the configuration gives them, and the timer's period in milliseconds.
    const struct {
        int seconds;
        int period;
    } intervals[] = {
        {60, 60000},
        {1, 1000},
        {0, 0},
        {-5, 0},
        {24 * 60 * 60, 86400000},
        // Capped at a day, which still fits the timer's milliseconds.
        {7 * 24 * 60 * 60, 86400000},
        {2147483647, 86400000},
    };
    for (const auto& i : intervals) {
        frame->autosaver->SetInterval(i.seconds);
        EXPECT_EQ(frame->autosaver->TimerPeriod(), i.period) << i.seconds;
    }

    VorlentCanvas* canvas = Modified(frame->ActiveCanvas());
    frame->autosaver->SetInterval(0);
    EXPECT_FALSE(frame->autosaver->RunTimerRound());
    frame->autosaver->Flush();
    EXPECT_TRUE(frame->autosaver->CopyOf(canvas).empty()) << "autosave is off";

    frame->autosaver->SetInterval(1);
    ASSERT_TRUE(frame->autosaver->RunTimerRound());
    frame->autosaver->Flush();
    const wxString copy = frame->autosaver->CopyOf(canvas);
    ASSERT_FALSE(copy.empty());

    // Edits go on being copied while it runs.
    canvas->model->AddCircle(wxPoint(700, 300));
    ASSERT_TRUE(frame->autosaver->RunTimerRound()) << "the timer stopped after one round";
    frame->autosaver->Flush();
    EXPECT_NE(filetest::ReadBytes(copy).find("CIRCLE"), std::string::npos);
    frame->autosaver->SetInterval(0);
    canvas->model->AddFlatHexagon(wxPoint(900, 300));
    EXPECT_FALSE(frame->autosaver->RunTimerRound());
    frame->autosaver->Flush();
    EXPECT_EQ(filetest::ReadBytes(copy).find("FLATHEX"), std::string::npos);
}

// A folder that refuses every write: one clear message at the first failure, none at the rounds
// after it, and editing goes on; once a copy works again, the next failure is said again.
TEST_F(Autosave, AFolderThatCannotBeWrittenIsSaidOnce)
{
    VorlentCanvas* canvas = Modified(frame->ActiveCanvas());
    SetWriteFaultHook([](WriteStep step) { return step == WriteStep::Open ? EROFS : 0; });
    auto seen = filetest::NewMessageLog();
    frame->autosaver->CopyModifiedModels();
    wxTEST_DIALOG(frame->autosaver->Flush(), ExpectMessage(wxID_OK, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_TRUE((*seen)[0].message.StartsWith("Autosave cannot write recovery copies in"));
    EXPECT_NE((*seen)[0].detail.find(wxSysErrorMsgStr(EROFS)), wxString::npos);
    EXPECT_NE((*seen)[0].detail.find("go on working"), wxString::npos);

    for (int i = 0; i < 3; ++i) {
        canvas->model->AddCircle(wxPoint(700 + 100 * i, 300));
        Round(); // an unexpected message would fail the test here
    }
    EXPECT_EQ(canvas->model->shapes.size(), 4u);
    EXPECT_TRUE(frame->autosaver->CopyOf(canvas).empty());

    SetWriteFaultHook(nullptr);
    Round();
    EXPECT_FALSE(frame->autosaver->CopyOf(canvas).empty());
    SetWriteFaultHook([](WriteStep step) { return step == WriteStep::Rename ? EROFS : 0; });
    canvas->model->AddCircle(wxPoint(1200, 300));
    frame->autosaver->CopyModifiedModels();
    wxTEST_DIALOG(frame->autosaver->Flush(), ExpectMessage(wxID_OK, seen));
    EXPECT_EQ(seen->size(), 2u);
}

TEST_F(Autosave, CopiesOfADeadProgramAreOfferedAndOpenInModifiedTabs)
{
    // Two models of a program that died, and a copy cut short by the crash.
    VorlentCanvas* source = frame->NewCanvas();
    source->Hide();
    BuildEveryKind(source);
    const wxString named = DeadCopy(1, CopyBytes(source, "/home/someone/plan.vmf"));
    const wxString unnamed = DeadCopy(2, CopyBytes(source, ""));
    const std::string whole = CopyBytes(source, "");
    const wxString torn = DeadCopy(3, whole.substr(0, whole.size() / 3));
    dead.Abandon();

    auto damaged = filetest::NewMessageLog();
    auto seen = std::make_shared<SeenRecovery>();
    wxTEST_DIALOG(frame->OfferRecovery(), ExpectMessage(wxID_OK, damaged),
                  ExpectRecovery(wxID_OPEN, nullptr, seen));
    ASSERT_EQ(damaged->size(), 1u);
    EXPECT_EQ((*damaged)[0].message, "Some recovery copies cannot be read");
    EXPECT_NE((*damaged)[0].detail.find(wxFileName(torn).GetFullName()), wxString::npos);
    EXPECT_TRUE(
        wxFileName::FileExists(RecoveryDir() + "/damaged/" + wxFileName(torn).GetFullName()));
    EXPECT_FALSE(wxFileName::FileExists(torn));
    ASSERT_EQ(seen->models.size(), 2u);
    EXPECT_EQ(std::set<wxString>(seen->models.begin(), seen->models.end()),
              (std::set<wxString>{"plan", "unnamed"}));
    EXPECT_FALSE(seen->times[0].empty());

    ASSERT_EQ(frame->notebook->GetPageCount(), 3u);
    std::set<wxString> captions;
    for (size_t i = 1; i < 3; ++i) {
        VorlentCanvas* c = CanvasAt(i);
        captions.insert(frame->notebook->GetPageText(i));
        EXPECT_TRUE(c->model->modified);
        EXPECT_TRUE(c->modelPath.empty()) << "the user chooses where it goes";
        EXPECT_EQ(c->model->shapes.size(), source->model->shapes.size());
        EXPECT_EQ(c->model->clusters.size(), 1u);
        EXPECT_EQ(c->model->arrows.size(), source->model->arrows.size());
        // Taken over: the copy now carries this program's name, and goes with a save.
        const wxString copy = frame->autosaver->CopyOf(c);
        ASSERT_FALSE(copy.empty());
        EXPECT_TRUE(wxFileName(copy).GetFullName().StartsWith(ProgramRecoveryLock().Session()));
        ASSERT_TRUE(c->SaveModel(wxString::Format("%s/saved%zu.vmf", dir, i)));
        frame->autosaver->Flush();
        EXPECT_FALSE(wxFileName::FileExists(copy));
    }
    // Recovered models are unsaved.
    EXPECT_EQ(captions, (std::set<wxString>{"*plan", "*unnamed"}));
    EXPECT_FALSE(wxFileName::FileExists(named));
    EXPECT_FALSE(wxFileName::FileExists(unnamed));
    // Nothing is offered twice.
    frame->OfferRecovery();
    source->Destroy();
}

TEST_F(Autosave, LaterKeepsCopiesAndDiscardRemovesOnlyTheTickedOnes)
{
    VorlentCanvas* source = Modified(frame->NewCanvas());
    source->Hide();
    const wxString a = DeadCopy(1, CopyBytes(source, "/m/a.vmf"));
    const wxString b = DeadCopy(2, CopyBytes(source, "/m/b.vmf"));
    dead.Abandon();
    source->Destroy();

    wxTEST_DIALOG(frame->OfferRecovery(), ExpectRecovery(wxID_CANCEL));
    EXPECT_TRUE(wxFileName::FileExists(a));
    EXPECT_TRUE(wxFileName::FileExists(b));
    EXPECT_EQ(frame->notebook->GetPageCount(), 1u);

    // Discard, then "No" to the question: nothing lost.
    wxTEST_DIALOG(frame->OfferRecovery(), ExpectRecovery(wxID_DELETE), ExpectMessage(wxID_NO));
    EXPECT_TRUE(wxFileName::FileExists(a));
    EXPECT_TRUE(wxFileName::FileExists(b));

    auto keepB = [](RecoveryDlg* dlg) {
        for (long i = 0; i < dlg->list->GetItemCount(); ++i)
            dlg->Choose(static_cast<size_t>(i), dlg->list->GetItemText(i, 0) == "a");
    };
    auto question = filetest::NewMessageLog();
    wxTEST_DIALOG(frame->OfferRecovery(), ExpectRecovery(wxID_DELETE, keepB),
                  ExpectMessage(wxID_YES, question));
    ASSERT_EQ(question->size(), 1u);
    EXPECT_TRUE((*question)[0].message.StartsWith("Discard 1 recovery copy?"));
    EXPECT_FALSE(wxFileName::FileExists(a));
    EXPECT_TRUE(wxFileName::FileExists(b));
    EXPECT_EQ(frame->notebook->GetPageCount(), 1u);
}

// The copy goes through the real autosave (snapshot, thread, durable write) and the real
// recovery; saved again, the recovered model is byte for byte the model saved by the original.
TEST_F(Autosave, EveryKindSurvivesTheRecoveryCopyExactly)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    BuildEveryKind(canvas);
    canvas->view.zoom = 1.5;
    canvas->SetScale(1.5, 1.5);
    Round();
    const wxString copy = frame->autosaver->CopyOf(canvas);
    ASSERT_FALSE(copy.empty());
    const std::string bytes = filetest::ReadBytes(copy);
    ASSERT_TRUE(canvas->SaveModel(dir + "/before.vmf"));

    DeadCopy(1, bytes);
    dead.Abandon();
    wxTEST_DIALOG(frame->OfferRecovery(), ExpectRecovery(wxID_OPEN));
    ASSERT_EQ(frame->notebook->GetPageCount(), 2u);
    VorlentCanvas* recovered = CanvasAt(1);
    ASSERT_TRUE(recovered->SaveModel(dir + "/after.vmf"));
    const std::string before = filetest::ReadBytes(dir + "/before.vmf");
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(filetest::ReadBytes(dir + "/after.vmf"), before);
}

// "No" for one model, then Cancel for the next: nothing closes, so both keep their copies and
// autosave goes on for both.
TEST_F(Autosave, ACancelledCloseKeepsEveryCopy)
{
    VorlentCanvas* first = Modified(frame->ActiveCanvas());
    frame->OnNewCommand();
    VorlentCanvas* second = Modified(frame->ActiveCanvas());
    Round();
    const wxString firstCopy = frame->autosaver->CopyOf(first);
    const wxString secondCopy = frame->autosaver->CopyOf(second);
    ASSERT_FALSE(firstCopy.empty());
    ASSERT_FALSE(secondCopy.empty());

    wxTEST_DIALOG(frame->Close(), ExpectMessage(wxID_NO), ExpectMessage(wxID_CANCEL));
    Pump(50);
    frame->autosaver->Flush();
    EXPECT_TRUE(wxFileName::FileExists(firstCopy));
    EXPECT_TRUE(wxFileName::FileExists(secondCopy));
    first->model->AddCircle(wxPoint(800, 300));
    Round();
    EXPECT_NE(filetest::ReadBytes(firstCopy).find("CIRCLE"), std::string::npos);
}

// The largest model the program accepts (ModelLimits::kMaxElements pointy hexagons with their
// texts) goes through autosave and recovery and is saved again byte for byte.
TEST_F(Autosave, TheLargestModelSurvivesTheRecoveryCopyExactly)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    std::vector<wxString> lines;
    for (size_t i = 0; i < ModelLimits::kMaxImportLines; ++i)
        lines.push_back(wxString::Format("Idea number %zu of the largest model", i));
    AddShapesFromLines(canvas->model.get(), lines, ChoicePointyHexagon, false);
    ASSERT_EQ(canvas->model->shapes.size(), ModelLimits::kMaxElements);
    Round();
    const wxString copy = frame->autosaver->CopyOf(canvas);
    ASSERT_FALSE(copy.empty()) << "the copy was refused";
    const std::string bytes = filetest::ReadBytes(copy);
    ASSERT_TRUE(canvas->SaveModel(dir + "/before.vmf"));
    frame->autosaver->Flush();
    canvas->ClearModel();

    DeadCopy(1, bytes);
    dead.Abandon();
    wxTEST_DIALOG(frame->OfferRecovery(), ExpectRecovery(wxID_OPEN));
    ASSERT_EQ(frame->notebook->GetPageCount(), 2u);
    VorlentCanvas* recovered = CanvasAt(1);
    ASSERT_EQ(recovered->model->shapes.size(), ModelLimits::kMaxElements);
    ASSERT_TRUE(recovered->SaveModel(dir + "/after.vmf"));
    const std::string before = filetest::ReadBytes(dir + "/before.vmf");
    EXPECT_FALSE(before.empty());
    EXPECT_TRUE(filetest::ReadBytes(dir + "/after.vmf") == before);
}
