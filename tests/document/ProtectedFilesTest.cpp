// Files that are not ours to replace, over the batch mode and the window's Save: a file the user
// may not write and anything but a regular file are refused with a message naming them, and
// stay as they were; a file with other links, or whose owner a new file could not keep, gets
// its new content in place and keeps its links, owner and group.
#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "BatchRun.h"
#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/Recovery.h"
#include "document/SafeFile.h"
#include "frame/VorlentFrame.h"
#include "model/Model.h"
#include "shapes/Shape.h"

using batchrun::S;
using filetest::ExpectFile;
using filetest::ExpectMessage;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

struct stat StatOf(const wxString& path, bool follow = false)
{
    struct stat st {};
    if (follow)
        stat(path.fn_str(), &st);
    else
        lstat(path.fn_str(), &st);
    return st;
}

bool IsModel(const std::string& bytes)
{
    return bytes.find("<VorlentModel") != std::string::npos;
}

// Copies of old contents written in place must not outlive the write.
std::vector<wxString> LeftoverCopies()
{
    std::vector<wxString> found;
    for (const wxString& name : filetest::Entries(InPlaceCopyFolder()))
        if (name.EndsWith(".previous"))
            found.push_back(name);
    return found;
}

// One kind of target: how it is made in a folder (the path saved to), whether saving may
// replace it, and what must hold afterwards.
struct Target {
    const char* name;
    bool rootOnly;
    std::function<wxString(const wxString& dir)> make;
    bool written;
    std::function<void(const wxString& path, const wxString& dir)> check;
};

const Target kTargets[] = {
    {"read-only", false,
     [](const wxString& dir) {
         const wxString p = dir + "/read-only.vmf";
         filetest::WriteBytes(p, "old");
         chmod(p.fn_str(), 0444);
         return p;
     },
     false,
     [](const wxString& p, const wxString&) {
         EXPECT_EQ(filetest::ReadBytes(p), "old");
         EXPECT_EQ(StatOf(p).st_mode & 07777, 0444u);
     }},
    {"another user's", true,
     [](const wxString& dir) {
         const wxString p = dir + "/theirs.vmf";
         filetest::WriteBytes(p, "old");
         chmod(p.fn_str(), 0640);
         (void)!chown(p.fn_str(), kNobody, kNogroup);
         return p;
     },
     true,
     [](const wxString& p, const wxString&) {
         EXPECT_TRUE(IsModel(filetest::ReadBytes(p)));
         const struct stat st = StatOf(p);
         EXPECT_EQ(st.st_uid, kNobody);
         EXPECT_EQ(st.st_gid, kNogroup);
         EXPECT_EQ(st.st_mode & 07777, 0640u);
     }},
    {"hard-linked", false,
     [](const wxString& dir) {
         const wxString p = dir + "/linked.vmf";
         filetest::WriteBytes(p, "old");
         link(p.fn_str(), (dir + "/other name.vmf").fn_str());
         return p;
     },
     true,
     [](const wxString& p, const wxString& dir) {
         const std::string now = filetest::ReadBytes(p);
         EXPECT_TRUE(IsModel(now));
         EXPECT_EQ(filetest::ReadBytes(dir + "/other name.vmf"), now);
         EXPECT_EQ(StatOf(p).st_ino, StatOf(dir + "/other name.vmf").st_ino);
         EXPECT_EQ(StatOf(p).st_nlink, 2u);
         EXPECT_TRUE(LeftoverCopies().empty());
     }},
    {"FIFO", false,
     [](const wxString& dir) {
         const wxString p = dir + "/pipe.vmf";
         mkfifo(p.fn_str(), 0644);
         return p;
     },
     false, [](const wxString& p, const wxString&) { EXPECT_TRUE(S_ISFIFO(StatOf(p).st_mode)); }},
    {"link to a device", true,
     [](const wxString& dir) {
         // A device of our own, the same as /dev/null: nothing outside the test is at stake.
         mknod((dir + "/null").fn_str(), S_IFCHR | 0666, makedev(1, 3));
         const wxString p = dir + "/device.vmf";
         symlink("null", p.fn_str());
         return p;
     },
     false,
     [](const wxString& p, const wxString& dir) {
         EXPECT_TRUE(S_ISLNK(StatOf(p).st_mode));
         EXPECT_TRUE(S_ISCHR(StatOf(dir + "/null").st_mode));
     }},
    {"symbolic link", false,
     [](const wxString& dir) {
         filetest::WriteBytes(dir + "/real.vmf", "old");
         const wxString p = dir + "/link.vmf";
         symlink("real.vmf", p.fn_str());
         return p;
     },
     true,
     [](const wxString& p, const wxString& dir) {
         EXPECT_TRUE(S_ISLNK(StatOf(p).st_mode));
         EXPECT_TRUE(IsModel(filetest::ReadBytes(dir + "/real.vmf")));
     }},
    {"folder", false,
     [](const wxString& dir) {
         const wxString p = dir + "/folder.vmf";
         wxFileName::Mkdir(p, 0755);
         return p;
     },
     false, [](const wxString& p, const wxString&) { EXPECT_TRUE(S_ISDIR(StatOf(p).st_mode)); }},
};

class ProtectedFiles : public FrameTest {
protected:
    // A model saved in dir, as the batch mode's input.
    wxString SmallModel(const wxString& dir)
    {
        Model model;
        model.AddRectangle(wxPoint(400, 300), 0)->text = "small";
        wxString reason;
        const wxString path = dir + "/small.vmf";
        EXPECT_TRUE(WriteModelFile(model, ModelHeaderOf(model), path, reason)) << reason;
        return path;
    }

    VorlentCanvas* ModifiedModelAt(const wxString& path)
    {
        VorlentCanvas* c = frame->ActiveCanvas();
        c->model->AddRectangle(wxPoint(300, 300), 0)->text = "new version";
        c->modelPath = path;
        c->fileIdentity = IdentityOf(path);
        c->model->modified = true;
        return c;
    }
};

} // namespace

TEST_F(ProtectedFiles, BatchExportRefusesWhatIsNotOursAndWritesLinkedFilesInPlace)
{
    for (const Target& t : kTargets) {
        if (t.rootOnly && geteuid() != 0)
            continue;
        SCOPED_TRACE(t.name);
        const wxString dir = filetest::FreshFolder();
        const wxString model = SmallModel(dir);
        const wxString path = t.make(dir);
        const batchrun::Run run = batchrun::Vorlent({"--export", S(path), S(model)});
        const std::vector<std::string> lines = batchrun::OwnLines(run.err);
        if (t.written) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(lines.empty()) << run.err;
        } else {
            EXPECT_GT(run.status, 0) << run.err;
            ASSERT_EQ(lines.size(), 1u) << run.err;
            EXPECT_NE(lines[0].find(S(path)), std::string::npos) << lines[0];
        }
        t.check(path, dir);
        // No temporary file is left beside it.
        for (const wxString& name : filetest::Entries(dir))
            EXPECT_FALSE(name.EndsWith(".tmp")) << name;
    }
}

TEST_F(ProtectedFiles, TheWindowsSaveRefusesWhatIsNotOursAndOffersSaveAs)
{
    for (const Target& t : kTargets) {
        if (t.rootOnly && geteuid() != 0)
            continue;
        SCOPED_TRACE(t.name);
        const wxString dir = filetest::FreshFolder();
        const wxString path = t.make(dir);
        VorlentCanvas* c = ModifiedModelAt(path);
        auto log = filetest::NewMessageLog();
        bool saved = false;
        if (t.written) {
            saved = c->SaveModel();
            EXPECT_TRUE(saved);
            EXPECT_FALSE(c->model->modified);
        } else {
            wxTEST_DIALOG(saved = c->SaveModel(), ExpectMessage(wxID_NO, log));
            EXPECT_FALSE(saved);
            EXPECT_TRUE(c->model->modified);
            EXPECT_EQ(c->modelPath, path);
            ASSERT_EQ(log->size(), 1u);
            EXPECT_EQ((*log)[0].message, "Error writing : " + path);
            EXPECT_TRUE((*log)[0].style & wxICON_ERROR);
            EXPECT_TRUE((*log)[0].detail.EndsWith("Save the model under another name?"))
                << (*log)[0].detail;
        }
        t.check(path, dir);
        c->ClearModel();
    }

    // "Save as..." saves the model under the name chosen, which it keeps from then on.
    const wxString dir = filetest::FreshFolder();
    const wxString path = kTargets[0].make(dir);
    VorlentCanvas* c = ModifiedModelAt(path);
    bool saved = false;
    wxTEST_DIALOG(saved = c->SaveModel(), ExpectMessage(wxID_YES), ExpectFile(dir + "/mine.vmf"));
    EXPECT_TRUE(saved);
    EXPECT_EQ(c->modelPath, dir + "/mine.vmf");
    EXPECT_FALSE(c->model->modified);
    EXPECT_TRUE(IsModel(filetest::ReadBytes(dir + "/mine.vmf")));
    EXPECT_EQ(filetest::ReadBytes(path), "old");
}

// As an ordinary user (nobody), in a folder of its own: root's file that it may not write is
// refused; root's file that its group may write keeps root as its owner, by being written in
// place.
TEST_F(ProtectedFiles, AnOrdinaryUserNeverTakesAFileFromItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of two users";
    char templ[] = "/tmp/vorlent-nobody-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const wxString dir = templ;
    ASSERT_EQ(chmod(templ, 0755), 0);
    ASSERT_EQ(chown(templ, kNobody, kNogroup), 0);
    const wxString state = dir + "/state";
    ASSERT_TRUE(wxFileName::Mkdir(state, 0700));
    ASSERT_EQ(chown(state.fn_str(), kNobody, kNogroup), 0);
    const wxString model = SmallModel(dir);
    ASSERT_EQ(chmod(model.fn_str(), 0644), 0);

    const wxString closed = dir + "/root-0640.vmf";
    const wxString shared = dir + "/root-0664.vmf";
    for (const wxString& p : {closed, shared}) {
        ASSERT_TRUE(filetest::WriteBytes(p, "old"));
        ASSERT_EQ(chown(p.fn_str(), 0, kNogroup), 0);
    }
    ASSERT_EQ(chmod(closed.fn_str(), 0640), 0);
    ASSERT_EQ(chmod(shared.fn_str(), 0664), 0);

    const std::string stateDir = S(state);
    auto asNobody = [&stateDir] {
        setenv("XDG_STATE_HOME", stateDir.c_str(), 1);
        setenv("HOME", stateDir.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        (void)!setgroups(0, nullptr);
        (void)!setgid(kNogroup);
        (void)!setuid(kNobody);
    };
    batchrun::Run run = batchrun::Vorlent({"--export", S(closed), S(model)}, asNobody);
    EXPECT_GT(run.status, 0) << run.err;
    ASSERT_EQ(batchrun::OwnLines(run.err).size(), 1u) << run.err;
    EXPECT_NE(batchrun::OwnLines(run.err)[0].find("you may not write this file"), std::string::npos)
        << run.err;
    EXPECT_EQ(filetest::ReadBytes(closed), "old");
    EXPECT_EQ(StatOf(closed).st_uid, 0u);

    const ino_t inode = StatOf(shared).st_ino;
    run = batchrun::Vorlent({"--export", S(shared), S(model)}, asNobody);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsModel(filetest::ReadBytes(shared)));
    const struct stat st = StatOf(shared);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, kNogroup);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_ino, inode);
    // The copy of the old content went once the new one was on disk.
    EXPECT_EQ(filetest::Entries(state + "/vorlent/recovery"), std::vector<wxString>{});
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

// A write in place that fails halfway puts the old content back and leaves no copy behind.
TEST_F(ProtectedFiles, AFailedWriteInPlaceKeepsTheOldContent)
{
    const wxString dir = filetest::FreshFolder();
    const wxString path = dir + "/linked.vmf";
    const std::string old(200000, 'o');
    ASSERT_TRUE(filetest::WriteBytes(path, old));
    ASSERT_EQ(link(path.fn_str(), (dir + "/other.vmf").fn_str()), 0);
    for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync}) {
        int writes = 0;
        // The second piece fails: the first one has already overwritten the start.
        SetWriteFaultHook([&](WriteStep s) {
            return s == step && (s != WriteStep::Write || ++writes == 2) ? ENOSPC : 0;
        });
        wxString reason;
        const bool written = WriteFileAtomicallyInPieces(
            path,
            [](const PieceWriter& write, wxString&) {
                const std::string piece(150000, 'n');
                return write(piece.data(), piece.size()) && write(piece.data(), piece.size());
            },
            reason);
        SetWriteFaultHook(nullptr);
        EXPECT_FALSE(written);
        EXPECT_EQ(reason, wxString(std::strerror(ENOSPC)));
        EXPECT_EQ(filetest::ReadBytes(path), old);
        EXPECT_EQ(filetest::ReadBytes(dir + "/other.vmf"), old);
        EXPECT_TRUE(LeftoverCopies().empty());
    }
}
