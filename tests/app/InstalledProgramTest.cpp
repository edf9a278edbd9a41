// An installed program and one run from its build folder: which one registers the file type in
// the user's home, and the installed data files agreeing with what the program writes and shows.
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "app/FileTypeRegistration.h"
#include "res/Pictures.h"

namespace {

wxString ReadAll(const wxString& path)
{
    wxFFile f(path, "rb");
    wxString text;
    if (f.IsOpened())
        f.ReadAll(&text, wxConvUTF8);
    return text;
}

bool Touch(const wxString& path)
{
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    wxFFile f(path, "w");
    return f.IsOpened() && f.Write(wxString("[Desktop Entry]\n"));
}

} // namespace

TEST(InstalledProgram, ToldApartFromABuildFolder)
{
    const wxString root = wxString(testsupport::TestHome()) + "/layouts";
    ASSERT_TRUE(Touch(root + "/usr/share/applications/vorlent.desktop"));
    ASSERT_TRUE(Touch(root + "/opt/v/share/applications/vorlent.desktop"));
    ASSERT_TRUE(Touch(root + "/build/share/applications/vorlent.desktop"));
    ASSERT_TRUE(Touch(root + "/local/share/applications/other.desktop"));
    struct Case {
        wxString executable;
        bool installed;
    } cases[] = {
        {root + "/usr/bin/vorlent", true},
        {root + "/opt/v/bin/vorlent", true},
        // A build folder, even one with the installed files beside it.
        {root + "/build/vorlent", false},
        {root + "/build/bin-debug/vorlent", false},
        // A prefix whose desktop entry is not ours, or not there.
        {root + "/local/bin/vorlent", false},
        {root + "/nowhere/bin/vorlent", false},
        {"usr/bin/vorlent", false},
        {wxString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInstalledProgram(c.executable), c.installed) << c.executable;
}

// A program run from a build folder registers the type itself; the package installs the same
// MIME package, so the desktop knows ".vmf" the same way either way.
TEST(InstalledProgram, DataFilesAgreeWithTheProgram)
{
    ASSERT_TRUE(WriteFileTypeRegistration("/opt/vorlent/vorlent"));
    const wxString installedMime = ReadAll(VORLENT_SOURCE_DIR "/data/vorlent-model.xml");
    ASSERT_FALSE(installedMime.empty());
    EXPECT_EQ(ReadAll(MimePackageFile()), installedMime);

    const wxString desktop = ReadAll(VORLENT_SOURCE_DIR "/data/vorlent.desktop");
    EXPECT_NE(desktop.find(wxString("MimeType=") + kModelMimeType + ";\n"), wxString::npos);

    // The menu's icon is the window's icon.
    const wxString icon = ReadAll(VORLENT_SOURCE_DIR "/data/icons/vorlent.svg");
    ASSERT_NE(PictureSvg("app-icon"), nullptr);
    EXPECT_EQ(icon, wxString::FromUTF8(PictureSvg("app-icon")) + "\n")
        << "data/icons/vorlent.svg is installed as the menu icon: copy the new artwork there";
}

// The real program in an installed layout, started with a fresh home: it opens its window and
// makes its working folders, but the desktop entry and file type are the package's, so nothing
// appears under ~/.local/share.
TEST(InstalledProgram, RealProgramLeavesTheDesktopFilesToItsPackage)
{
    const wxString base = wxString(testsupport::TestHome()) + "/installed";
    const wxString prefix = base + "/usr";
    const wxString home = base + "/home";
    ASSERT_TRUE(Touch(prefix + "/share/applications/vorlent.desktop"));
    ASSERT_TRUE(wxFileName::Mkdir(prefix + "/bin", 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(home + "/Documents", 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(home + "/.config", 0700, wxPATH_MKDIR_FULL));
    {
        wxFFile dirs(home + "/.config/user-dirs.dirs", "w");
        dirs.Write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    }
    // The program knows its own path from the system, so it must really sit in the prefix; a
    // hard link costs nothing where a copy of the sanitizer build would.
    const wxString exe = prefix + "/bin/vorlent";
    if (link(VORLENT_BINARY, exe.utf8_str()) != 0) {
        ASSERT_TRUE(wxCopyFile(VORLENT_BINARY, exe)) << "cannot place the program in " << exe;
    }
    ASSERT_EQ(chmod(exe.utf8_str(), 0755), 0);
    // Its window module where an installation keeps it.
    const wxString module = prefix + "/lib/vorlent/libvorlent-window.so";
    ASSERT_TRUE(wxFileName::Mkdir(prefix + "/lib/vorlent", 0700, wxPATH_MKDIR_FULL));
    if (link(VORLENT_WINDOW_MODULE, module.utf8_str()) != 0) {
        ASSERT_TRUE(wxCopyFile(VORLENT_WINDOW_MODULE, module)) << "cannot place " << module;
    }

    const pid_t pid = testsupport::StartChild(exe.utf8_string(), {"vorlent"}, [&] {
        setenv("HOME", home.utf8_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    });
    ASSERT_GE(pid, 0);
    // The folders are made after the desktop registration would have been written.
    const wxString docs = home + "/Documents";
    auto started = [&] {
        return wxFileName::DirExists(docs + "/VorlentModels") &&
               wxFileName::DirExists(docs + "/VorlentTemplates");
    };
    wxStopWatch sw;
    while (!started() && sw.Time() < 60000)
        wxMilliSleep(100);
    EXPECT_TRUE(started());
    wxMilliSleep(500);

    int status = 0;
    if (!testsupport::StopChild(pid, SIGTERM, 30000, status))
        FAIL() << "the program did not end after SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    EXPECT_FALSE(wxFileName::Exists(home + "/.local/share/applications"));
    EXPECT_FALSE(wxFileName::Exists(home + "/.local/share/mime"));
}
