// The File commands of the main window (Save, Save as, Open, Open a template), opening a file
// given at start-up, and closing without losing work: every way of closing asks for each
// modified model and can be cancelled.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "app/VorlentApp.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/VorlentFrame.h"
#include "shapes/Shape.h"
#include "system/ConfigStore.h"

using filetest::ExpectFile;
using filetest::ExpectMessage;
using testsupport::SendCommand;

namespace {

// The tab's close button: the close event, and the removal unless it was vetoed.
bool ClosePage(VorlentFrame* frame, size_t index)
{
    wxAuiNotebookEvent close(wxEVT_AUINOTEBOOK_PAGE_CLOSE, frame->notebook->GetId());
    close.SetSelection(static_cast<int>(index));
    close.SetEventObject(frame->notebook);
    frame->notebook->GetEventHandler()->ProcessEvent(close);
    if (!close.IsAllowed())
        return false;
    frame->notebook->DeletePage(index);
    return true;
}

VorlentCanvas* Modify(VorlentCanvas* canvas)
{
    canvas->model->AddRectangle(wxPoint(300, 300), 0)->text = "work";
    return canvas;
}

void ExpectSavePrompt(const filetest::SeenMessage& m)
{
    EXPECT_EQ(m.message, "Do you want to save your modifications ?");
    EXPECT_EQ(m.caption, "Model has changed");
    EXPECT_TRUE(m.style & wxICON_QUESTION);
    EXPECT_TRUE(m.style & wxCANCEL);
}

class FileCommands : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        dir = filetest::FreshFolder();
        VorlentApp* app = GetVorlentApp();
        app->environment.modelsDir = dir + "/models";
        app->environment.templatesDir = dir + "/templates";
        wxFileName::Mkdir(app->environment.modelsDir, 0755);
        wxFileName::Mkdir(app->environment.templatesDir, 0755);
    }

    void TearDown() override
    {
        GetVorlentApp()->environment.modelsDir.clear();
        GetVorlentApp()->environment.templatesDir.clear();
        FrameTest::TearDown();
    }

    // A model file with one rectangle, written by the program itself.
    wxString SavedModel(const wxString& name)
    {
        VorlentCanvas* c = frame->NewCanvas();
        Modify(c);
        const wxString path = dir + "/" + name;
        EXPECT_TRUE(c->SaveModel(path));
        c->Destroy();
        return path;
    }

    // Closes the window and reports whether it is going away.
    bool CloseFrame()
    {
        wxWeakRef<VorlentFrame> alive(frame);
        frame->Close();
        testsupport::Pump(50);
        if (alive)
            return false;
        frame = nullptr;
        return true;
    }

    wxString dir;
};

} // namespace

TEST_F(FileCommands, SaveAsAsksForAFileAndSaveThenReusesIt)
{
    VorlentCanvas* canvas = Modify(frame->ActiveCanvas());
    const wxString path = dir + "/first.vmf";
    auto seen = filetest::NewFileDialogLog();
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE), ExpectFile(path, wxID_OK, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Save the current model");
    EXPECT_EQ((*seen)[0].wildcard, "Vorlent Model (*.vmf)|*.vmf");
    EXPECT_EQ((*seen)[0].directory, dir + "/models");
    EXPECT_TRUE((*seen)[0].filename.empty());
    EXPECT_TRUE((*seen)[0].save);
    EXPECT_TRUE((*seen)[0].overwritePrompt);
    EXPECT_EQ(canvas->modelPath, path);
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_TRUE(wxFileName::FileExists(path));
    // The tab now shows the file's name.
    EXPECT_EQ(frame->notebook->GetPageText(0), "first");

    // With a name, "Save" asks nothing (an unexpected dialog would fail the test).
    canvas->model->AddCircle(wxPoint(600, 300));
    SendCommand(frame, ID_SAVE);
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_NE(filetest::ReadBytes(path).find("CIRCLE"), std::string::npos);

    // A cancelled "Save as" changes nothing.
    canvas->model->modified = true;
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile("", wxID_CANCEL));
    EXPECT_TRUE(canvas->model->modified);
    EXPECT_EQ(canvas->modelPath, path);
}

TEST_F(FileCommands, SaveAsAddsTheModelExtensionToABareName)
{
    VorlentCanvas* canvas = Modify(frame->ActiveCanvas());
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile(dir + "/plan", wxID_OK));
    EXPECT_EQ(canvas->modelPath, dir + "/plan.vmf");
    EXPECT_TRUE(wxFileName::FileExists(dir + "/plan.vmf"));
    EXPECT_FALSE(wxFileName::Exists(dir + "/plan"));

    // The chooser only asked about "plan": replacing plan.vmf is asked here, and No keeps it.
    const std::string before = filetest::ReadBytes(dir + "/plan.vmf");
    canvas->model->AddCircle(wxPoint(600, 300));
    auto seen = filetest::NewMessageLog();
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile(dir + "/plan", wxID_OK),
                  ExpectMessage(wxID_NO, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].message, "plan.vmf already exists.\nDo you want to replace it?");
    EXPECT_EQ(filetest::ReadBytes(dir + "/plan.vmf"), before);
    EXPECT_TRUE(canvas->model->modified);

    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile(dir + "/plan", wxID_OK),
                  ExpectMessage(wxID_YES));
    EXPECT_NE(filetest::ReadBytes(dir + "/plan.vmf").find("CIRCLE"), std::string::npos);
    EXPECT_FALSE(canvas->model->modified);

    // A name with another extension is the user's choice and stays as typed.
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile(dir + "/plan.xml", wxID_OK));
    EXPECT_EQ(canvas->modelPath, dir + "/plan.xml");
}

// "Save as" and "Save as a text file" start beside the model's own file; a model without one
// starts where it always did (the models folder, the current folder).
TEST_F(FileCommands, SaveAsAndSaveAsTextStartInTheModelsOwnFolder)
{
    VorlentCanvas* canvas = Modify(frame->ActiveCanvas());
    const struct {
        int id;
        wxString answer;
    } commands[] = {{ID_SAVE_AS, "copy.vmf"}, {ID_SAVE_TEXT, "plan.txt"}};
    for (const auto& c : commands) {
        auto seen = filetest::NewFileDialogLog();
        canvas->model->modified = true;
        wxTEST_DIALOG(SendCommand(frame, c.id), ExpectFile("", wxID_CANCEL, seen));
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0].directory, c.id == ID_SAVE_AS ? dir + "/models" : wxString());
    }

    const wxString own = dir + "/projects";
    ASSERT_TRUE(wxFileName::Mkdir(own, 0755));
    ASSERT_TRUE(canvas->SaveModel(own + "/plan.vmf"));
    for (const auto& c : commands) {
        SCOPED_TRACE(c.answer.utf8_string());
        auto seen = filetest::NewFileDialogLog();
        canvas->model->modified = true;
        wxTEST_DIALOG(SendCommand(frame, c.id), ExpectFile(own + "/" + c.answer, wxID_OK, seen));
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0].directory, own);
        EXPECT_TRUE(wxFileName::FileExists(own + "/" + c.answer));
    }
}

// The tab and the window's title follow the model's file through every save, and the tab shows
// unsaved changes with a leading "*".
TEST_F(FileCommands, TabAndTitleFollowTheFileAndShowUnsavedChanges)
{
    VorlentCanvas* canvas = frame->ActiveCanvas();
    auto caption = [&] { return frame->notebook->GetPageText(0); };
    auto shows = [&](const wxString& tab, const wxString& title) {
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return caption() == tab && frame->GetTitle() == title;
        })) << caption()
            << " / " << frame->GetTitle();
    };
    shows("Vorlent Model  1", L"Vorlent Model  1 \u2014 Vorlent");
    Modify(canvas);
    shows("*Vorlent Model  1", L"Vorlent Model  1 \u2014 Vorlent");

    wxTEST_DIALOG(SendCommand(frame, ID_SAVE), ExpectFile(dir + "/website-plan.vmf"));
    shows("website-plan", L"website-plan \u2014 Vorlent");
    Modify(canvas);
    shows("*website-plan", L"website-plan \u2014 Vorlent");
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile(dir + "/website-v2.vmf"));
    shows("website-v2", L"website-v2 \u2014 Vorlent");
    // A second tab in front names its model; with no tab at all, the program alone.
    SendCommand(frame, ID_NEW);
    shows("website-v2", L"Vorlent Model  2 \u2014 Vorlent");
    while (frame->notebook->GetPageCount() > 0)
        ASSERT_TRUE(ClosePage(frame, 0));
    EXPECT_TRUE(testsupport::WaitFor([&] { return frame->GetTitle() == "Vorlent"; }))
        << frame->GetTitle();
}

TEST_F(FileCommands, OpenShowsTheModelInANewSelectedTab)
{
    const wxString path = SavedModel("My Model.vmf");
    auto seen = filetest::NewFileDialogLog();
    wxTEST_DIALOG(SendCommand(frame, ID_OPEN), ExpectFile(path, wxID_OK, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Open a Vorlent Model");
    EXPECT_EQ((*seen)[0].wildcard, "Vorlent Model (*.vmf)|*.vmf");
    EXPECT_EQ((*seen)[0].directory, dir + "/models");
    EXPECT_FALSE((*seen)[0].save);
    EXPECT_TRUE((*seen)[0].mustExist);

    ASSERT_EQ(frame->notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->notebook->GetSelection(), 1);
    EXPECT_EQ(frame->notebook->GetPageText(1), "My Model");
    VorlentCanvas* canvas = frame->ActiveCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->modelPath, path);
    EXPECT_EQ(canvas->model->shapes.size(), 1u);
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_EQ(canvas->host, static_cast<CanvasHost*>(frame));
}

TEST_F(FileCommands, TemplateOpensAsAnUnnamedModel)
{
    VorlentCanvas* source = frame->NewCanvas();
    Modify(source);
    const wxString path = dir + "/templates/Weekly plan.vmt";
    ASSERT_TRUE(source->SaveModel(path));
    source->Destroy();

    auto seen = filetest::NewFileDialogLog();
    wxTEST_DIALOG(SendCommand(frame, ID_OPEN_TEMPLATE), ExpectFile(path, wxID_OK, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Open a Vorlent Template");
    EXPECT_EQ((*seen)[0].wildcard, "Vorlent Template(*.vmt)|*.vmt");
    EXPECT_EQ((*seen)[0].directory, dir + "/templates");
    EXPECT_TRUE((*seen)[0].mustExist);
    ASSERT_EQ(frame->notebook->GetPageCount(), 2u);
    EXPECT_EQ(frame->notebook->GetSelection(), 1);
    EXPECT_EQ(frame->notebook->GetPageText(1), "Weekly plan");
    VorlentCanvas* canvas = frame->ActiveCanvas();
    EXPECT_TRUE(canvas->modelPath.empty());
    EXPECT_EQ(canvas->model->shapes.size(), 1u);

    // The first "Save" asks for a new name; the template itself is never overwritten.
    const std::string before = filetest::ReadBytes(path);
    canvas->model->modified = true;
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE), ExpectFile("", wxID_CANCEL));
    EXPECT_EQ(filetest::ReadBytes(path), before);
}

TEST_F(FileCommands, FilesThatAreNoModelGetNoTab)
{
    const wxString good = SavedModel("good.vmf");
    const std::string text = filetest::ReadBytes(good);
    const wxString truncated = dir + "/truncated.vmf";
    ASSERT_TRUE(filetest::WriteBytes(truncated, text.substr(0, text.size() / 2)));
    const wxString notXml = dir + "/notes.vmf";
    ASSERT_TRUE(filetest::WriteBytes(notXml, "Shopping list: eggs, milk"));

    VorlentCanvas* first = frame->ActiveCanvas();
    for (const wxString& path : {truncated, notXml}) {
        SCOPED_TRACE(path.utf8_string());
        auto log = filetest::NewMessageLog();
        wxTEST_DIALOG(SendCommand(frame, ID_OPEN), ExpectFile(path), ExpectMessage(wxID_OK, log));
        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ((*log)[0].message, "Error reading : " + path);
        EXPECT_EQ((*log)[0].caption, "Error");
        EXPECT_TRUE((*log)[0].style & wxICON_ERROR);
        EXPECT_EQ(frame->notebook->GetPageCount(), 1u);
        EXPECT_EQ(frame->ActiveCanvas(), first);
        testsupport::Pump(20);
        EXPECT_EQ(frame->currentCanvas, first);
    }

    auto log = filetest::NewMessageLog();
    bool opened = true;
    wxTEST_DIALOG(opened = frame->OpenModelFile(dir + "/absent.vmf"), ExpectMessage(wxID_OK, log));
    EXPECT_FALSE(opened);
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Error opening : " + dir + "/absent.vmf");
    EXPECT_EQ(frame->notebook->GetPageCount(), 1u);
    // The file is untouched: nothing took it as a place to save to.
    EXPECT_EQ(filetest::ReadBytes(notXml), "Shopping list: eggs, milk");
}

TEST_F(FileCommands, QuitAsksForEveryModifiedModelAndCancelKeepsTheProgramOpen)
{
    Modify(frame->ActiveCanvas());
    SendCommand(frame, ID_NEW);
    Modify(frame->ActiveCanvas());
    SendCommand(frame, ID_NEW); // unmodified: no question for it
    ASSERT_EQ(frame->notebook->GetPageCount(), 3u);

    auto log = filetest::NewMessageLog();
    wxWeakRef<VorlentFrame> alive(frame);
    wxTEST_DIALOG(SendCommand(frame, ID_QUIT), ExpectMessage(wxID_NO, log),
                  ExpectMessage(wxID_CANCEL, log));
    testsupport::Pump(30);
    ASSERT_EQ(log->size(), 2u);
    for (const auto& m : *log)
        ExpectSavePrompt(m);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->notebook->GetPageCount(), 3u);
    // The model asked about last is the one shown.
    EXPECT_EQ(frame->notebook->GetSelection(), 1);

    // Answering No to both lets it close.
    wxTEST_DIALOG(SendCommand(frame, ID_QUIT), ExpectMessage(wxID_NO), ExpectMessage(wxID_NO));
    testsupport::Pump(50);
    EXPECT_FALSE(alive);
    frame = nullptr;
}

TEST_F(FileCommands, CloseBoxSavesWhatTheUserWantsAndStopsWhenASaveDoesNot)
{
    VorlentCanvas* named = Modify(frame->ActiveCanvas());
    named->modelPath = dir + "/no such folder/named.vmf";
    SendCommand(frame, ID_NEW);
    Modify(frame->ActiveCanvas());

    // Yes on a model whose save fails: the error, and the window stays.
    bool closed = true;
    wxTEST_DIALOG(closed = CloseFrame(), ExpectMessage(wxID_YES), ExpectMessage(wxID_OK));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(named->model->modified);

    // Yes on an unnamed model, and the file dialog cancelled: the window stays.
    named->modelPath = dir + "/named.vmf";
    wxTEST_DIALOG(closed = CloseFrame(), ExpectMessage(wxID_YES), ExpectMessage(wxID_YES),
                  ExpectFile("", wxID_CANCEL));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(named->model->modified);
    EXPECT_TRUE(wxFileName::FileExists(dir + "/named.vmf"));

    // Yes with a name chosen: both models are on disk and the window goes.
    auto seen = filetest::NewFileDialogLog();
    wxTEST_DIALOG(closed = CloseFrame(), ExpectMessage(wxID_YES),
                  ExpectFile(dir + "/second.vmf", wxID_OK, seen));
    EXPECT_TRUE(closed);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Save the current model");
    EXPECT_EQ((*seen)[0].wildcard, "Vorlent Model (*.vmf)|*.vmf");
    EXPECT_TRUE((*seen)[0].directory.empty());
    EXPECT_TRUE((*seen)[0].overwritePrompt);
    EXPECT_TRUE(wxFileName::FileExists(dir + "/second.vmf"));
}

TEST_F(FileCommands, ClosingAModifiedTabAsksAndCancelKeepsIt)
{
    VorlentCanvas* canvas = Modify(frame->ActiveCanvas());
    bool closed = true;
    wxTEST_DIALOG(closed = ClosePage(frame, 0), ExpectMessage(wxID_CANCEL));
    EXPECT_FALSE(closed);
    ASSERT_EQ(frame->notebook->GetPageCount(), 1u);
    EXPECT_EQ(frame->ActiveCanvas(), canvas);
    EXPECT_EQ(frame->currentCanvas, canvas);

    wxTEST_DIALOG(closed = ClosePage(frame, 0), ExpectMessage(wxID_NO));
    EXPECT_TRUE(closed);
    EXPECT_EQ(frame->notebook->GetPageCount(), 0u);
}

TEST_F(FileCommands, AFileGivenAtStartOpensInASecondSelectedTab)
{
    const wxString path = SavedModel("started.vmf");
    VorlentApp* app = GetVorlentApp();
    VorlentFrame* started = app->StartWithModelFile(path);
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->IsShown());
    ASSERT_EQ(started->notebook->GetPageCount(), 2u);
    EXPECT_EQ(started->notebook->GetPageText(0), "Vorlent Model  1");
    EXPECT_EQ(started->notebook->GetSelection(), 1);
    EXPECT_EQ(started->notebook->GetPageText(1), "started");
    EXPECT_EQ(started->ActiveCanvas()->modelPath, path);
    EXPECT_EQ(started->ActiveCanvas()->model->shapes.size(), 1u);
    EXPECT_EQ(app->mainFrame, nullptr);
    started->Destroy();
    testsupport::Pump(20);
}

TEST_F(FileCommands, RecentModelsKeepTheNineOpenedLastAndDropOneThatIsGone)
{
    ASSERT_EQ(frame->recentModels->GetCount(), 0u);
    wxMenuItem* submenu = frame->GetMenuBar()->FindItem(ID_RECENT_MODELS);
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(submenu->GetSubMenu(), nullptr);
    wxMenu* recent = submenu->GetSubMenu();
    // The store as the next start of the program reads it.
    auto stored = [] {
        std::unique_ptr<wxConfigBase> store(CreateConfigStore());
        wxFileHistory history(kRecentModelCount);
        store->SetPath(kRecentModelsGroup);
        history.Load(*store);
        std::vector<wxString> files;
        for (size_t i = 0; i < history.GetCount(); ++i)
            files.push_back(history.GetHistoryFile(i));
        return files;
    };

    std::vector<wxString> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(SavedModel(wxString::Format("model%d.vmf", i)));
    for (const wxString& path : paths)
        ASSERT_TRUE(frame->OpenModelFile(path));
    // The newest first, the oldest of ten dropped.
    std::vector<wxString> expected(paths.rbegin(), paths.rbegin() + kRecentModelCount);
    EXPECT_EQ(stored(), expected);
    ASSERT_EQ(recent->GetMenuItemCount(), static_cast<size_t>(kRecentModelCount));
    EXPECT_EQ(recent->FindItemByPosition(0)->GetId(), ID_RECENT_MODEL_1);
    EXPECT_TRUE(recent->FindItemByPosition(0)->GetItemLabelText().Contains("model9"));
    EXPECT_TRUE(recent->FindItemByPosition(8)->GetItemLabelText().Contains("model1"));

    // Chosen from the menu, a model opens in a new tab and comes first again.
    const size_t tabs = frame->notebook->GetPageCount();
    SendCommand(frame, ID_RECENT_MODEL_1 + 3);
    ASSERT_EQ(frame->notebook->GetPageCount(), tabs + 1);
    ASSERT_NE(frame->ActiveCanvas(), nullptr);
    EXPECT_EQ(frame->ActiveCanvas()->modelPath, paths[6]);
    EXPECT_EQ(stored().front(), paths[6]);
    EXPECT_EQ(stored().size(), static_cast<size_t>(kRecentModelCount));

    // A model that is gone: a message, no tab, and it leaves the list for good.
    ASSERT_TRUE(wxRemoveFile(paths[4]));
    const std::vector<wxString> before = stored();
    const auto place = std::find(before.begin(), before.end(), paths[4]) - before.begin();
    ASSERT_LT(place, kRecentModelCount);
    auto log = filetest::NewMessageLog();
    wxTEST_DIALOG(SendCommand(frame, ID_RECENT_MODEL_1 + static_cast<int>(place)),
                  ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_TRUE((*log)[0].message.Contains(paths[4])) << (*log)[0].message;
    EXPECT_TRUE((*log)[0].style & wxICON_WARNING);
    EXPECT_EQ(frame->notebook->GetPageCount(), tabs + 1);
    std::vector<wxString> left = before;
    left.erase(left.begin() + place);
    EXPECT_EQ(stored(), left);
    EXPECT_EQ(recent->GetMenuItemCount(), static_cast<size_t>(kRecentModelCount - 1));

    // A model saved under a new name is one the user will look for too.
    wxTEST_DIALOG(SendCommand(frame, ID_SAVE_AS), ExpectFile(dir + "/renamed.vmf", wxID_OK));
    EXPECT_EQ(stored().front(), dir + "/renamed.vmf");
}
