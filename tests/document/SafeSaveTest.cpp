// Saving never destroys the previous version: a save that fails at any step leaves the old file
// as it was and the model unsaved; a save through a link updates the file it names.
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/SafeFile.h"
#include "frame/VorlentFrame.h"
#include "shapes/Shape.h"

using filetest::ExpectMessage;

namespace {

class SafeSave : public FrameTest {
protected:
    void TearDown() override
    {
        SetWriteFaultHook(nullptr);
        FrameTest::TearDown();
    }

    VorlentCanvas* ModifiedModel(const wxString& path)
    {
        VorlentCanvas* c = frame->ActiveCanvas();
        c->model->AddRectangle(wxPoint(300, 300), 0)->text = "new version";
        c->modelPath = path;
        // The test writes the old version itself: no version of the file was read or written
        // by this window.
        c->fileIdentity = FileIdentity();
        c->model->modified = true;
        return c;
    }
};

const char* StepName(WriteStep step)
{
    switch (step) {
    case WriteStep::Open:
        return "open";
    case WriteStep::Write:
        return "write";
    case WriteStep::Sync:
        return "sync";
    case WriteStep::Close:
        return "close";
    case WriteStep::Rename:
        return "rename";
    case WriteStep::SyncFolder:
        return "folder sync";
    }
    return "?";
}

} // namespace

TEST_F(SafeSave, FailureAtAnyStepKeepsTheOldFileAndTheModelUnsaved)
{
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Close,
                           WriteStep::Rename}) {
        SCOPED_TRACE(StepName(step));
        const wxString dir = filetest::FreshFolder();
        const wxString path = dir + "/model.vmf";
        ASSERT_TRUE(filetest::WriteBytes(path, "the old version"));
        VorlentCanvas* c = ModifiedModel(path);
        SetWriteFaultHook([step](WriteStep s) { return s == step ? ENOSPC : 0; });

        auto log = filetest::NewMessageLog();
        bool saved = true;
        wxTEST_DIALOG(saved = c->SaveModel(), ExpectMessage(wxID_OK, log));
        EXPECT_FALSE(saved);
        ASSERT_EQ(log->size(), 1u);
        EXPECT_EQ((*log)[0].message, "Error writing : " + path);
        EXPECT_EQ((*log)[0].caption, "Error");
        EXPECT_TRUE((*log)[0].style & wxICON_ERROR);
        EXPECT_EQ((*log)[0].detail, wxString(std::strerror(ENOSPC)));
        EXPECT_EQ(filetest::ReadBytes(path), "the old version");
        EXPECT_TRUE(c->model->modified);
        // No temporary file is left behind.
        EXPECT_EQ(filetest::Entries(dir), std::vector<wxString>{"model.vmf"});

        SetWriteFaultHook(nullptr);
        EXPECT_TRUE(c->SaveModel());
        EXPECT_FALSE(c->model->modified);
        EXPECT_NE(filetest::ReadBytes(path).find("new version"), std::string::npos);
        EXPECT_EQ(filetest::Entries(dir), std::vector<wxString>{"model.vmf"});
        c->ClearModel();
    }
}

TEST_F(SafeSave, SaveAsToAFailingPlaceKeepsTheModelUnderItsOldName)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = ModifiedModel(dir + "/old.vmf");
    bool saved = true;
    wxTEST_DIALOG(saved = c->SaveModel(dir + "/no such folder/new.vmf"), ExpectMessage(wxID_OK));
    EXPECT_FALSE(saved);
    EXPECT_EQ(c->modelPath, dir + "/old.vmf");
    EXPECT_TRUE(c->model->modified);

    // A folder sync that fails cannot undo the rename, but the save is not called a success.
    SetWriteFaultHook([](WriteStep s) { return s == WriteStep::SyncFolder ? EIO : 0; });
    wxTEST_DIALOG(saved = c->SaveModel(dir + "/new.vmf"), ExpectMessage(wxID_OK));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(c->model->modified);
    EXPECT_EQ(c->modelPath, dir + "/old.vmf");
}

TEST(SafeFile, FollowsLinksAndKeepsPermissions)
{
    const wxString dir = filetest::FreshFolder();
    ASSERT_TRUE(wxFileName::Mkdir(dir + "/real", 0755));
    const wxString target = dir + "/real/model.vmf";
    ASSERT_TRUE(filetest::WriteBytes(target, "old"));
    ASSERT_EQ(chmod(target.fn_str(), 0640), 0);
    const wxString link = dir + "/link.vmf";
    ASSERT_EQ(symlink("real/model.vmf", link.fn_str()), 0);

    wxString reason;
    ASSERT_TRUE(WriteFileAtomically(link, "new", reason)) << reason;
    struct stat st;
    ASSERT_EQ(lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(filetest::ReadBytes(target), "new");
    ASSERT_EQ(stat(target.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(filetest::Entries(dir + "/real"), std::vector<wxString>{"model.vmf"});

    // A link to a file that does not exist yet creates that file.
    const wxString dangling = dir + "/dangling.vmf";
    ASSERT_EQ(symlink("real/later.vmf", dangling.fn_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(dangling, "later", reason)) << reason;
    EXPECT_EQ(filetest::ReadBytes(dir + "/real/later.vmf"), "later");
    ASSERT_EQ(lstat(dangling.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A new file gets the usual permissions under the umask.
    const mode_t mask = umask(022);
    ASSERT_TRUE(WriteFileAtomically(dir + "/fresh.vmf", "x", reason)) << reason;
    umask(mask);
    ASSERT_EQ(stat((dir + "/fresh.vmf").fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);

    // A loop of links and a folder in the way are refused without touching anything.
    const wxString loop = dir + "/loop.vmf";
    ASSERT_EQ(symlink("loop.vmf", loop.fn_str()), 0);
    EXPECT_FALSE(WriteFileAtomically(loop, "x", reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(WriteFileAtomically(dir + "/real", "x", reason));
    EXPECT_EQ(filetest::Entries(dir + "/real"), (std::vector<wxString>{"later.vmf", "model.vmf"}));
}
