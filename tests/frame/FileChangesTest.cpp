// Files that change under the window: a model file saved by another program since the window
// read it is not overwritten without asking, the window tells of it when it is activated and
// offers to read it again, a second program opening a model is told, and the recovery folder
// never leads a copy through a link.
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/testing.h>

#include "ChildProgram.h"
#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/ModelFileLock.h"
#include "document/Recovery.h"
#include "frame/Autosaver.h"
#include "frame/VorlentFrame.h"
#include "model/Model.h"
#include "shapes/Shape.h"

using filetest::ExpectFile;
using filetest::ExpectMessage;

namespace {

// A model of n rectangles written as another program would.
void WriteOtherModel(const wxString& path, int n)
{
    Model other;
    for (int i = 0; i < n; ++i)
        other.AddRectangle(wxPoint(200 + 250 * i, 200), 0)->text = "theirs";
    wxString reason;
    ASSERT_TRUE(WriteModelFile(other, ModelHeaderOf(other), path, reason)) << reason;
}

bool LockIsHeldElsewhere(const wxString& lockFile)
{
    const int fd = open(lockFile.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

class FileChanges : public FrameTest {
protected:
    VorlentCanvas* SavedModel(const wxString& path)
    {
        VorlentCanvas* c = frame->ActiveCanvas();
        c->model->AddRectangle(wxPoint(300, 300), 0)->text = "ours";
        EXPECT_TRUE(c->SaveModel(path));
        return c;
    }
};

} // namespace

TEST_F(FileChanges, ASaveOverAFileChangedElsewhereAsksFirst)
{
    const wxString dir = filetest::FreshFolder();
    const wxString path = dir + "/model.vmf";
    VorlentCanvas* c = SavedModel(path);
    WriteOtherModel(path, 3);
    const std::string theirs = filetest::ReadBytes(path);
    c->model->AddCircle(wxPoint(600, 300));

    // Cancel: nothing is written and the model stays unsaved.
    auto log = filetest::NewMessageLog();
    bool saved = true;
    wxTEST_DIALOG(saved = c->SaveModel(), ExpectMessage(wxID_CANCEL, log));
    EXPECT_FALSE(saved);
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message,
              path + " has been changed by another program since it was opened or saved here.");
    EXPECT_EQ((*log)[0].caption, "Model changed on disk");
    EXPECT_TRUE(c->model->modified);
    EXPECT_EQ(filetest::ReadBytes(path), theirs);

    // Save as: both versions are kept, and the window follows its new file.
    wxTEST_DIALOG(saved = c->SaveModel(), ExpectMessage(wxID_NO), ExpectFile(dir + "/mine.vmf"));
    EXPECT_TRUE(saved);
    EXPECT_EQ(c->modelPath, dir + "/mine.vmf");
    EXPECT_EQ(filetest::ReadBytes(path), theirs);
    EXPECT_NE(filetest::ReadBytes(dir + "/mine.vmf").find("ours"), std::string::npos);

    // Overwrite, once asked.
    WriteOtherModel(dir + "/mine.vmf", 1);
    c->model->modified = true;
    wxTEST_DIALOG(saved = c->SaveModel(), ExpectMessage(wxID_YES));
    EXPECT_TRUE(saved);
    EXPECT_NE(filetest::ReadBytes(dir + "/mine.vmf").find("ours"), std::string::npos);
    // The window's own save is no change by another program.
    c->model->modified = true;
    EXPECT_TRUE(c->SaveModel());
}

TEST_F(FileChanges, TheActivatedWindowTellsOfAChangeOnceAndOffersToReload)
{
    const wxString path = filetest::FreshFolder() + "/model.vmf";
    VorlentCanvas* c = SavedModel(path);
    // Nothing changed: nothing to tell (any question would fail the test).
    frame->CheckModelsOnDisk();

    WriteOtherModel(path, 2);
    c->model->AddCircle(wxPoint(600, 300));
    c->model->modified = true;
    auto log = filetest::NewMessageLog();
    wxTEST_DIALOG(frame->CheckModelsOnDisk(), ExpectMessage(wxID_NO, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, path + " has been changed on disk by another program.");
    EXPECT_EQ((*log)[0].detail, "Reload it? The changes made in this window since it was last "
                                "saved would be lost.");
    EXPECT_EQ(c->model->shapes.size(), 2u);
    // Told once: the same change is not asked about again.
    frame->CheckModelsOnDisk();

    WriteOtherModel(path, 3);
    wxTEST_DIALOG(frame->CheckModelsOnDisk(), ExpectMessage(wxID_YES));
    EXPECT_EQ(c->model->shapes.size(), 3u);
    EXPECT_FALSE(c->model->modified);
    EXPECT_EQ(c->modelPath, path);
    // Read again, it saves without a question.
    c->model->AddCircle(wxPoint(600, 600));
    EXPECT_TRUE(c->SaveModel());
}

TEST_F(FileChanges, ASecondProgramOpeningTheModelIsTold)
{
    const wxString path = filetest::FreshFolder() + "/model.vmf";
    WriteOtherModel(path, 1);
    const wxString lockFile = ModelFileLock::LockFileOf(path);
    ASSERT_TRUE(wxFileName::Mkdir(OpenModelsDir(), 0700, wxPATH_MKDIR_FULL));

    // Another program holds the model open.
    const pid_t other = testsupport::StartChild(
        "flock", {"flock", "-n", "-o", lockFile.utf8_string(), "sleep", "60"});
    ASSERT_GT(other, 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return LockIsHeldElsewhere(lockFile); }, 5000));
    const size_t tabs = frame->notebook->GetPageCount();
    auto log = filetest::NewMessageLog();
    bool opened = true;
    wxTEST_DIALOG(opened = frame->OpenModelFile(path), ExpectMessage(wxID_NO, log));
    EXPECT_FALSE(opened);
    EXPECT_EQ(frame->notebook->GetPageCount(), tabs);
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "The model " + path + " is open in another window.");
    wxTEST_DIALOG(opened = frame->OpenModelFile(path), ExpectMessage(wxID_YES));
    EXPECT_TRUE(opened);
    frame->notebook->DeletePage(frame->notebook->GetPageCount() - 1);

    // However the other program ends, its lock goes with it.
    testsupport::KillChild(other);
    ASSERT_TRUE(frame->OpenModelFile(path));
    // Now this program holds it, and another is told.
    EXPECT_TRUE(LockIsHeldElsewhere(lockFile));
    frame->notebook->DeletePage(frame->notebook->GetPageCount() - 1);
    testsupport::Pump();
    EXPECT_FALSE(LockIsHeldElsewhere(lockFile));
}

TEST_F(FileChanges, ALinkInTheRecoveryFolderIsSetAsideAndNeverFollowed)
{
    frame->autosaver->SetInterval(0);
    const wxString model = filetest::FreshFolder() + "/precious.vmf";
    WriteOtherModel(model, 2);
    const std::string precious = filetest::ReadBytes(model);

    // Offered: a link where a dead program's copy would be.
    RecoveryLock dead;
    wxString reason;
    ASSERT_TRUE(dead.Acquire(RecoveryDir(), reason)) << reason;
    const wxString link = RecoveryFilePath(RecoveryDir(), dead.Session(), 1);
    ASSERT_EQ(symlink(model.fn_str(), link.fn_str()), 0);
    dead.Abandon();
    auto log = filetest::NewMessageLog();
    wxTEST_DIALOG(frame->OfferRecovery(), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Some recovery copies cannot be read");
    EXPECT_NE((*log)[0].detail.find("a symbolic link"), wxString::npos) << (*log)[0].detail;
    const wxString aside = RecoveryDir() + "/damaged/" + wxFileName(link).GetFullName();
    struct stat st;
    ASSERT_EQ(lstat(aside.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(filetest::ReadBytes(model), precious);

    // Written: a link put in place of this program's own copy is replaced, not written through.
    VorlentCanvas* c = frame->ActiveCanvas();
    c->model->AddRectangle(wxPoint(300, 300), 0)->text = "work";
    c->model->modified = true;
    frame->autosaver->CopyModifiedModels();
    frame->autosaver->Flush();
    const wxString copy = frame->autosaver->CopyOf(c);
    ASSERT_FALSE(copy.empty());
    ASSERT_EQ(unlink(copy.fn_str()), 0);
    ASSERT_EQ(symlink(model.fn_str(), copy.fn_str()), 0);
    c->model->AddRectangle(wxPoint(600, 300), 0)->text = "more work";
    frame->autosaver->CopyModifiedModels();
    frame->autosaver->Flush();
    EXPECT_EQ(filetest::ReadBytes(model), precious);
    ASSERT_EQ(lstat(copy.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_NE(filetest::ReadBytes(copy).find("more work"), std::string::npos);
    c->model->modified = false;
    frame->DropRecoveryCopy(c, true);
    frame->autosaver->Flush();
}
