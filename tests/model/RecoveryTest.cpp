// Recovery copies as files: where they live, whose they are (a lock per running program), what a
// copy says about itself, and copies that cannot be read.
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "document/ModelDocument.h"
#include "document/Recovery.h"
#include "model/Model.h"
#include "model/UndoSnapshot.h"
#include "shapes/Shape.h"

namespace {

// Sets an environment variable for the life of the object, or unsets it for a null value.
class EnvValue {
public:
    EnvValue(const char* name, const char* value) : var(name)
    {
        had = wxGetEnv(var, &old);
        if (value)
            wxSetEnv(var, value);
        else
            wxUnsetEnv(var);
    }
    ~EnvValue()
    {
        if (had)
            wxSetEnv(var, old);
        else
            wxUnsetEnv(var);
    }

private:
    wxString var;
    wxString old;
    bool had = false;
};

// A copy of a small model written the way the autosave writes one.
std::string CopyText(const RecoveryInfo& info)
{
    ModelSnapshot empty;
    std::string out;
    EXPECT_TRUE(SerializeRecoveryCopy(empty, ModelHeader(), info, out));
    return out;
}

wxString Name(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

} // namespace

TEST(Recovery, FolderFollowsTheXdgStateRules)
{
    const wxString home = wxGetHomeDir();
    struct Case {
        const char* state;
        wxString expected;
    } cases[] = {
        {"/var/tmp/state", "/var/tmp/state/vorlent/recovery"},
        {nullptr, home + "/.local/state/vorlent/recovery"},
        {"", home + "/.local/state/vorlent/recovery"},
        // Relative values are to be ignored.
        {"relative/state", home + "/.local/state/vorlent/recovery"},
    };
    for (const Case& c : cases) {
        EnvValue state("XDG_STATE_HOME", c.state);
        EXPECT_EQ(RecoveryDir(), c.expected) << (c.state ? c.state : "(unset)");
    }
}

TEST(Recovery, OnlyCopyNamesBelongToASession)
{
    struct Case {
        const char* name;
        const char* session;
    } cases[] = {
        {"123-0a1b2c3d-1.vmf", "123-0a1b2c3d"},
        {"99999-ffffffff-250.vmf", "99999-ffffffff"},
        {"123-0a1b2c3d.lock", nullptr},
        {".123-0a1b2c3d-1.vmf.abcdefgh.tmp", nullptr},
        {"123-0a1b2c3d-1.vmt", nullptr},
        {"123-0A1B2C3D-1.vmf", nullptr},
        {"123-0a1b2c3-1.vmf", nullptr},
        {"x23-0a1b2c3d-1.vmf", nullptr},
        {"123-0a1b2c3d-.vmf", nullptr},
        {"123-0a1b2c3d-1a.vmf", nullptr},
        {"plan.vmf", nullptr},
        {"../123-0a1b2c3d-1.vmf", nullptr},
    };
    for (const Case& c : cases) {
        wxString session;
        EXPECT_EQ(RecoverySessionOf(c.name, session), c.session != nullptr) << c.name;
        if (c.session) {
            EXPECT_EQ(session, c.session) << c.name;
        }
    }
    wxString session;
    EXPECT_TRUE(RecoverySessionOf(Name(RecoveryFilePath("/d", "42-00000001", 7)), session));
    EXPECT_EQ(session, "42-00000001");
}

// Three programs share the folder: one running, one killed (its lock file left unlocked) and
// one that ended normally. Only the killed one's copies are offered, to anyone but their owner,
// and what it left besides its copies is cleared away.
TEST(Recovery, CopiesOfRunningProgramsAreNeverOffered)
{
    const wxString dir = filetest::FreshFolder() + "/recovery";
    RecoveryLock running, killed, ended, me;
    wxString reason;
    ASSERT_TRUE(running.Acquire(dir, reason)) << reason;
    ASSERT_TRUE(killed.Acquire(dir, reason)) << reason;
    ASSERT_TRUE(ended.Acquire(dir, reason)) << reason;
    ASSERT_TRUE(me.Acquire(dir, reason)) << reason;
    struct stat st;
    ASSERT_EQ(stat(dir.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "copies hold the user's work";
    EXPECT_NE(running.Session(), killed.Session());

    const RecoveryInfo info;
    const wxString live = RecoveryFilePath(dir, running.Session(), 1);
    const wxString dead1 = RecoveryFilePath(dir, killed.Session(), 1);
    const wxString dead2 = RecoveryFilePath(dir, killed.Session(), 2);
    const wxString gone = RecoveryFilePath(dir, ended.Session(), 3);
    const wxString mine = RecoveryFilePath(dir, me.Session(), 1);
    const wxString deadTemp = dir + "/." + Name(dead1) + ".abcdefgh.tmp";
    const wxString liveTemp = dir + "/." + Name(live) + ".abcdefgh.tmp";
    for (const wxString& f : {live, dead1, dead2, gone, mine, deadTemp, liveTemp})
        ASSERT_TRUE(filetest::WriteBytes(f, CopyText(info)));
    ASSERT_TRUE(filetest::WriteBytes(dir + "/notes.txt", "not ours"));

    EXPECT_TRUE(SessionIsRunning(dir, running.Session()));
    EXPECT_TRUE(OrphanedRecoveryFiles(dir, me.Session()).empty());

    killed.Abandon();
    ended.Release();
    EXPECT_FALSE(SessionIsRunning(dir, killed.Session()));
    EXPECT_FALSE(SessionIsRunning(dir, ended.Session()));
    EXPECT_TRUE(SessionIsRunning(dir, running.Session()));
    const std::vector<wxString> expected = {dead1, dead2, gone};
    std::vector<wxString> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(OrphanedRecoveryFiles(dir, me.Session()), sorted);
    // From another program's point of view, my copies are alive too.
    EXPECT_EQ(OrphanedRecoveryFiles(dir, running.Session()), sorted);

    const std::vector<wxString> left = filetest::Entries(dir);
    auto has = [&](const wxString& path) {
        return std::find(left.begin(), left.end(), Name(path)) != left.end();
    };
    EXPECT_FALSE(has(deadTemp));
    EXPECT_FALSE(has(dir + "/" + killed.Session() + ".lock"));
    EXPECT_TRUE(has(liveTemp));
    EXPECT_TRUE(has(dir + "/" + running.Session() + ".lock"));
    EXPECT_TRUE(has(dir + "/notes.txt"));
}

TEST(Recovery, ACopySaysWhichModelItIsAndWhenItWasTaken)
{
    const wxString dir = filetest::FreshFolder();
    struct Case {
        const char* modelPath;
        const char* modelName;
    } cases[] = {
        {"/home/someone/Documents/plan.vmf", "plan"},
        {"", "Vorlent Model  3"},
        {"/tmp/é & <ü>/\"x\".vmf", "é & <ü>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        RecoveryInfo info;
        info.modelPath = wxString::FromUTF8(c.modelPath);
        info.modelName = wxString::FromUTF8(c.modelName);
        info.written = wxDateTime(14, wxDateTime::Dec, 2026, 10, 42, 7);
        const wxString path = wxString::Format("%s/copy%d.vmf", dir, ++n);
        ASSERT_TRUE(filetest::WriteBytes(path, CopyText(info)));
        RecoveryInfo back;
        wxString reason;
        ASSERT_TRUE(ReadRecoveryInfo(path, back, reason)) << reason;
        EXPECT_EQ(back.file, path);
        EXPECT_EQ(back.modelPath, info.modelPath);
        EXPECT_EQ(back.modelName, info.modelName);
        EXPECT_EQ(back.written, info.written);
    }
    // A copy written as a plain model (no recovery facts) is still readable, dated by its file.
    const wxString plain = dir + "/plain.vmf";
    ASSERT_TRUE(filetest::WriteBytes(plain, "<?xml version=\"1.0\"?>\n<VorlentModel/>\n"));
    RecoveryInfo back;
    wxString reason;
    ASSERT_TRUE(ReadRecoveryInfo(plain, back, reason)) << reason;
    EXPECT_TRUE(back.modelPath.empty());
    EXPECT_TRUE(back.written.IsValid());
}

TEST(Recovery, UnreadableCopiesAreRefusedAndSetAside)
{
    const wxString dir = filetest::FreshFolder();
    const std::string good = CopyText(RecoveryInfo());
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not-xml", "this is no model\n"},
        {"other-root", "<?xml version=\"1.0\"?>\n<html><body/></html>\n"},
        {"entities", "<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY a \"aaaa\">]>\n"
                     "<VorlentModel recoveredFile=\"&a;\"/>\n"},
        {"binary", std::string("\x00\x01\xff\xfe garbage", 12)},
    };
    for (const Case& c : cases) {
        const wxString path = dir + "/" + c.name + ".vmf";
        ASSERT_TRUE(filetest::WriteBytes(path, c.bytes));
        RecoveryInfo info;
        wxString reason;
        EXPECT_FALSE(ReadRecoveryInfo(path, info, reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        const wxString aside = SetRecoveryFileAside(path);
        EXPECT_EQ(aside, dir + "/damaged/" + c.name + ".vmf");
        EXPECT_FALSE(wxFileName::FileExists(path)) << c.name;
        EXPECT_EQ(filetest::ReadBytes(aside), c.bytes) << "kept as it was: " << c.name;
    }
}

namespace {

class CountingLog : public wxLog {
public:
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

} // namespace

// A folder that cannot be made (a file stands in its way) refuses the lock with a reason for the
// caller's one message, and without a word from the toolkit's log, which would show a message box
// at every autosave round.
TEST(Recovery, ALockWhereNoFolderCanBeMadeFailsQuietly)
{
    const wxString blocked = filetest::FreshFolder() + "/state";
    ASSERT_TRUE(filetest::WriteBytes(blocked, "a file, not a folder"));
    auto* counting = new CountingLog;
    wxLog* previous = wxLog::SetActiveTarget(counting);
    RecoveryLock lock;
    wxString reason;
    EXPECT_FALSE(lock.Acquire(blocked + "/vorlent/recovery", reason));
    wxLog::FlushActive();
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(counting->count, 0);
    delete counting;
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(lock.Held());
}
