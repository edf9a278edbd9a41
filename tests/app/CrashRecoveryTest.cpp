// A real crash: the program itself is started on a model, edited with the real mouse, killed
// with SIGKILL once it has had time for a recovery copy, and started again; the edit comes back.
// And the end of a session while a dialog is open: the program ends cleanly.
#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "document/Recovery.h"

namespace {

std::string ReadAll(const wxString& path)
{
    wxFFile f(path, "rb");
    wxString text;
    if (f.IsOpened())
        f.ReadAll(&text, wxConvUTF8);
    return std::string(text.utf8_str());
}

bool WriteAll(const wxString& path, const std::string& text)
{
    wxFFile f(path, "wb");
    return f.IsOpened() && f.Write(text.data(), text.size()) == text.size();
}

bool Eventually(const std::function<bool()>& pred, int timeoutMs)
{
    wxStopWatch sw;
    while (!pred()) {
        if (sw.Time() > timeoutMs)
            return pred();
        wxMilliSleep(50);
    }
    return true;
}

// A model with one large rectangle, which the editor shows from (40, 40) to (1140, 640) of the
// canvas: wherever the window's decorations put the canvas, the middle of the screen's upper
// part lies on it.
const char* const kModel =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<VorlentModel version=\"1.6.10\" zoom=\"1.000000\" scrollposV=\"0\" scrollposH=\"0\" "
    "solidColor=\"0\" defaultClusterShape=\"2\" lastnumber=\"1\">\n"
    "  <Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"40\" y=\"40\" width=\"1100\" height=\"600\" "
    "text=\"Drag me\" note=\"why\" penColor=\"black\" fillColor=\"cyan\" textColor=\"black\" "
    "penWidth=\"1\" IsClustered=\"0\" IsVisible=\"1\" fileName=\"\" URL=\"\" fontsize=\"12\" "
    "numberfontsize=\"12\" number=\"1\"/>\n"
    "</VorlentModel>\n";
const wxPoint kGrab(500, 500);
// The empty canvas right of the rectangle, in the window a model file opens in.
const wxPoint kBesideTheShape(1175, 500);
const wxPoint kStep(60, 50);

class CrashRecovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int counter = 0;
        home = wxString::Format("%s/crash-home-%d", testsupport::TestHome(), ++counter);
        ASSERT_TRUE(wxFileName::Mkdir(home + "/.config/VorlentSoft", 0700, wxPATH_MKDIR_FULL));
        // A short interval, so that the test need not wait a minute.
        ASSERT_TRUE(WriteAll(home + "/.config/VorlentSoft/Vorlent.conf", "autosaveinterval=1\n"));
        model = home + "/model.vmf";
        ASSERT_TRUE(WriteAll(model, kModel));
        // Without XDG variables the program falls back to ~/.local/state.
        dir = home + "/.local/state/vorlent/recovery";
    }
    void TearDown() override
    {
        for (pid_t pid : started)
            testsupport::KillChild(pid);
    }

    // The program on file, its standard error going to errors when one is given.
    pid_t Start(const wxString& file, const wxString& errors = wxEmptyString)
    {
        std::vector<std::string> argv{VORLENT_BINARY};
        if (!file.empty())
            argv.push_back(file.utf8_string());
        const pid_t pid = testsupport::StartChild(VORLENT_BINARY, argv, [&] {
            if (!errors.empty() && !std::freopen(errors.utf8_str(), "w", stderr))
                std::_Exit(127);
            setenv("HOME", home.utf8_str(), 1);
            for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                    "XDG_CACHE_HOME", "XDG_CONFIG_DIRS"})
                unsetenv(var);
        });
        if (pid > 0)
            started.push_back(pid);
        return pid;
    }
    void Kill(pid_t pid)
    {
        const int status = testsupport::KillChild(pid);
        started.erase(std::remove(started.begin(), started.end(), pid), started.end());
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the program ended by itself before it was killed";
    }

    // Ends the program the way the end of a session does; it must end by itself, with status
    // 0 and no sanitizer report among its errors.
    void EndsCleanlyOnSigterm(pid_t pid, const wxString& errors)
    {
        int status = 0;
        const bool ended = testsupport::StopChild(pid, SIGTERM, 30000, status);
        started.erase(std::remove(started.begin(), started.end(), pid), started.end());
        ASSERT_TRUE(ended) << "the program did not end after SIGTERM";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string reported = ReadAll(errors);
        EXPECT_EQ(reported.find("AddressSanitizer"), std::string::npos) << reported;
        EXPECT_EQ(reported.find("runtime error"), std::string::npos) << reported;
    }

    // Drags the rectangle by kStep with the real mouse.
    void DragRectangle()
    {
        wxUIActionSimulator sim;
        sim.MouseMove(kGrab);
        wxMilliSleep(200);
        sim.MouseDown();
        wxMilliSleep(100);
        for (int i = 1; i <= 5; ++i) {
            sim.MouseMove(kGrab + wxPoint(kStep.x * i / 5, kStep.y * i / 5));
            wxMilliSleep(60);
        }
        sim.MouseUp();
        wxMilliSleep(200);
    }

    // Drags the rectangle until the program has made a copy of the edit: the window shows some
    // time after the start, and a drag before that reaches nothing. Returns the copy.
    wxString EditUntilCopied()
    {
        wxStopWatch sw;
        while (sw.Time() < 90000) {
            DragRectangle();
            if (Eventually([&] { return !Copies().empty(); }, 3000))
                return Copies()[0];
        }
        return wxString();
    }

    // Where the copy has the rectangle; every drag that reached it moved it by kStep.
    static wxPoint RectangleIn(const wxString& copy)
    {
        const std::string text = ReadAll(copy);
        int x = 0, y = 0;
        const size_t at = text.find("x=\"");
        if (at == std::string::npos ||
            std::sscanf(text.c_str() + at, "x=\"%d\" y=\"%d\"", &x, &y) != 2)
            return wxPoint(-1, -1);
        return wxPoint(x, y);
    }
    static bool Moved(const wxPoint& at)
    {
        const int drags = (at.x - 40) / kStep.x;
        return drags > 0 && at == wxPoint(40, 40) + wxPoint(kStep.x * drags, kStep.y * drags);
    }

    // The copies in the folder, and those among them that no running program owns.
    std::vector<wxString> Copies() const
    {
        std::vector<wxString> copies;
        wxArrayString names;
        if (wxFileName::DirExists(dir))
            wxDir::GetAllFiles(dir, &names, "*.vmf", wxDIR_FILES);
        for (const wxString& n : names)
            copies.push_back(n);
        return copies;
    }
    std::vector<wxString> Orphans() const { return OrphanedRecoveryFiles(dir, wxEmptyString); }

    wxString home;
    wxString model;
    wxString dir;
    std::vector<pid_t> started;
};

} // namespace

TEST_F(CrashRecovery, AKilledProgramGivesItsEditBackAtTheNextStart)
{
    const pid_t first = Start(model);
    ASSERT_GT(first, 0);
    // The copy appears within the interval and holds the edit; while its program runs, nobody
    // else may take it.
    const wxString copy = EditUntilCopied();
    ASSERT_FALSE(copy.empty()) << "no recovery copy of the edit";
    wxMilliSleep(1500);
    const wxPoint moved = RectangleIn(copy);
    ASSERT_TRUE(Moved(moved)) << moved.x << "," << moved.y;
    EXPECT_TRUE(Orphans().empty()) << "a running program's copy was offered";
    EXPECT_EQ(ReadAll(model), kModel) << "autosave touched the model file";

    Kill(first);
    ASSERT_EQ(Orphans(), std::vector<wxString>{copy});

    // The next start offers it; Enter answers with the default button, "Open".
    const pid_t second = Start(wxEmptyString);
    ASSERT_GT(second, 0);
    // The copy is taken over under the new program's name as it opens ...
    ASSERT_TRUE(Eventually(
        [&] {
            if (wxFileName::FileExists(copy))
                wxUIActionSimulator().Char(WXK_RETURN);
            return !wxFileName::FileExists(copy) && Copies().size() == 1;
        },
        60000))
        << "the recovery offer was not accepted";
    const wxString taken = Copies()[0];
    EXPECT_TRUE(Orphans().empty());
    RecoveryInfo info;
    wxString reason;
    ASSERT_TRUE(ReadRecoveryInfo(taken, info, reason)) << reason;
    EXPECT_EQ(info.modelPath, model);
    // ... and is open, modified, in the new program: its own autosave copies it again, still
    // with the edit and still naming the model it came from.
    const wxDateTime claimed = info.written;
    ASSERT_TRUE(Eventually(
        [&] {
            RecoveryInfo now;
            wxString why;
            return ReadRecoveryInfo(taken, now, why) && now.written > claimed;
        },
        10000))
        << "the recovered model is not open as a modified model";
    EXPECT_EQ(RectangleIn(taken), moved);
    ASSERT_TRUE(ReadRecoveryInfo(taken, info, reason)) << reason;
    EXPECT_EQ(info.modelPath, model);
    EXPECT_EQ(ReadAll(model), kModel);
    Kill(second);
}

TEST_F(CrashRecovery, AModelSavedBeforeTheKillLeavesNothingToOffer)
{
    const pid_t pid = Start(model);
    ASSERT_GT(pid, 0);
    ASSERT_FALSE(EditUntilCopied().empty()) << "no recovery copy of the edit";
    wxMilliSleep(1500);

    // Ctrl-S in the window that has just been clicked.
    wxUIActionSimulator sim;
    sim.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(Eventually([&] { return Moved(RectangleIn(model)) && Copies().empty(); }, 10000))
        << "saving did not remove the recovery copy";
    // The model is unmodified now: no round writes a copy again.
    wxMilliSleep(2500);
    EXPECT_TRUE(Copies().empty());
    Kill(pid);
    EXPECT_TRUE(Orphans().empty());
}

namespace {

// Whether a window of that title is on the display.
bool WindowShown(const char* title)
{
    wxArrayString out;
    wxArrayString errors;
    if (wxExecute("xwininfo -root -tree", out, errors, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return false;
    const wxString quoted = wxString("\"") + title + "\"";
    for (const wxString& line : out)
        if (line.Contains(quoted))
            return true;
    return false;
}

// A dialog of the program, how the keyboard opens it, and where the click before it goes: on
// the model's rectangle (which selects it) or on the empty canvas beside it.
struct OpenDialog {
    const char* title;
    bool onShape;
    std::vector<std::pair<int, int>> keys;
};

const OpenDialog kDialogs[] = {
    {"Edit shapes properties", true, {{'e', wxMOD_CONTROL}}},
    {"Link to a local file or an external web site", true, {{'l', wxMOD_CONTROL}}},
    {"Default parameters", false, {{'p', wxMOD_ALT}}},
    // A message box, which GTK runs itself.
    {"Delete Note", true, {{'t', wxMOD_CONTROL | wxMOD_SHIFT}}},
    {"Open a Vorlent Model", false, {{'o', wxMOD_CONTROL}}},
    {"Print", false, {{'p', wxMOD_CONTROL}}},
};

class QuitWithADialog : public CrashRecovery, public ::testing::WithParamInterface<OpenDialog> {};

} // namespace

TEST_P(QuitWithADialog, EndsCleanly)
{
    const OpenDialog& dialog = GetParam();
    const wxString errors = home + "/errors.txt";
    const pid_t pid = Start(model, errors);
    ASSERT_GT(pid, 0);
    // Once the window is up, a click gives it the keyboard; the keys then open the dialog.
    ASSERT_TRUE(Eventually([] { return WindowShown("Vorlent"); }, 60000));
    const wxPoint click = dialog.onShape ? kGrab : kBesideTheShape;
    ASSERT_TRUE(Eventually(
        [&] {
            wxUIActionSimulator sim;
            sim.MouseMove(click);
            wxMilliSleep(100);
            sim.MouseClick();
            wxMilliSleep(300);
            for (const auto& key : dialog.keys)
                sim.Char(key.first, key.second);
            return Eventually([&] { return WindowShown(dialog.title); }, 3000);
        },
        40000))
        << "the dialog did not open";
    wxMilliSleep(300);

    ASSERT_NO_FATAL_FAILURE(EndsCleanlyOnSigterm(pid, errors));
    // The model was not changed: closing asked nothing and left the file as it was.
    EXPECT_EQ(ReadAll(model), kModel);
}

TEST_F(CrashRecovery, AQuitRequestWhileRecoveryIsOfferedKeepsTheCopy)
{
    const pid_t first = Start(model);
    ASSERT_GT(first, 0);
    const wxString copy = EditUntilCopied();
    ASSERT_FALSE(copy.empty()) << "no recovery copy of the edit";
    Kill(first);

    const wxString errors = home + "/errors.txt";
    const pid_t second = Start(wxEmptyString, errors);
    ASSERT_GT(second, 0);
    ASSERT_TRUE(Eventually([] { return WindowShown("Recover unsaved models"); }, 60000));
    ASSERT_NO_FATAL_FAILURE(EndsCleanlyOnSigterm(second, errors));
    // Not answered, the offer stands at the next start.
    EXPECT_EQ(Orphans(), std::vector<wxString>{copy});
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, QuitWithADialog, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<OpenDialog>& param) {
                             std::string name;
                             for (const char* c = param.param.title; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
