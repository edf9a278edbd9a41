// Desktop integration and the start-up of the real program in its own process.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "app/FileTypeRegistration.h"
#include "app/VorlentApp.h"
#include "system/ConfigStore.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up in the callers as
// text not found.
wxString ReadAll(const wxString& path)
{
    wxFFile f(path, "rb");
    wxString text;
    if (f.IsOpened())
        f.ReadAll(&text, wxConvUTF8);
    return text;
}

} // namespace

// Two layers of escaping lie on top of each other: the quoted Exec argument needs a backslash
// before $, a double quote, a backtick and a backslash, and the desktop entry's string format then
// doubles each backslash. So $ ends up behind two backslashes in the file, and one backslash
// becomes four. A percent sign is doubled because a single one begins a field code.
TEST(FileType, ExecQuotingKeepsEveryPathInert)
{
    struct Case {
        const char* path;
        const char* quoted;
    } cases[] = {
        {"/usr/bin/vorlent", "\"/usr/bin/vorlent\""},
        {"/opt/my apps/vorlent", "\"/opt/my apps/vorlent\""},
        {"/opt/100%/vorlent", "\"/opt/100%%/vorlent\""},
        {"/opt/$HOME/v", "\"/opt/\\\\$HOME/v\""},
        {"/opt/a\"b/v", "\"/opt/a\\\\\"b/v\""},
        {"/opt/`id`/v", "\"/opt/\\\\`id\\\\`/v\""},
        {"/opt/back\\slash/v", "\"/opt/back\\\\\\\\slash/v\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecQuote(wxString::FromUTF8(c.path)), wxString::FromUTF8(c.quoted))
            << c.path;
    // An empty result is how a path with a line break is refused; a line break would end the Exec
    // line early.
    EXPECT_TRUE(DesktopExecQuote("/opt/new\nline/v").empty());
}

TEST(FileType, RegistrationCarriesExtensionTypeNameAndCommand)
{
    ASSERT_TRUE(WriteFileTypeRegistration("/opt/vorlent/bin/vorlent"));
    const wxString mime = ReadAll(MimePackageFile());
    EXPECT_NE(mime.find("<glob pattern=\"*.vmf\"/>"), wxString::npos);
    EXPECT_NE(mime.find("<comment>Vorlent Model</comment>"), wxString::npos);
    EXPECT_NE(mime.find(kModelMimeType), wxString::npos);
    const wxString desktop = ReadAll(DesktopEntryFile());
    // The %f stands outside the quotes, since field codes are not allowed inside a quoted
    // argument.
    EXPECT_NE(desktop.find("Exec=\"/opt/vorlent/bin/vorlent\" %f\n"), wxString::npos);
    EXPECT_NE(desktop.find(wxString("MimeType=") + kModelMimeType + ";"), wxString::npos);
    // Rewritten at every start, replacing what is there.
    ASSERT_TRUE(WriteFileTypeRegistration("/other/vorlent"));
    EXPECT_NE(ReadAll(DesktopEntryFile()).find("Exec=\"/other/vorlent\" %f"), wxString::npos);
    EXPECT_FALSE(wxFileName::FileExists(DesktopEntryFile() + ".new"));
}

TEST(App, PrintSettingsAreA4LandscapeWithMargins)
{
    VorlentApp* app = GetVorlentApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->environment.Print().printData.GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(app->environment.Print().printData.GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(app->environment.Print().printData.GetQuality(), wxPRINT_QUALITY_HIGH);
    // Page setup margins are in millimetres.
    EXPECT_EQ(app->environment.Print().pageSetup.GetMarginTopLeft(), wxPoint(15, 15));
    EXPECT_EQ(app->environment.Print().pageSetup.GetMarginBottomRight(), wxPoint(15, 15));
    // The update tests rely on this number: their manifests with 1.8.0 and 1.6.9 count as newer
    // and older against it.
    EXPECT_EQ(app->programVersion, "1.7.0");
}

// The program itself, started with a fresh home: its window shows, the working folders and the
// desktop files appear, and a normal exit leaves the ten defaults in the configuration file.
TEST(App, RealProgramStartsAndKeepsItsDefaults)
{
    const wxString home = wxString(testsupport::TestHome()) + "/program-home";
    ASSERT_TRUE(wxFileName::Mkdir(home + "/Documents", 0700, wxPATH_MKDIR_FULL));
    // The documents folder is where the desktop's user-dirs file says.
    ASSERT_TRUE(wxFileName::Mkdir(home + "/.config", 0700, wxPATH_MKDIR_FULL));
    {
        // The inner block closes the file, so its text is on disk before the child starts. $HOME
        // is written literally and left to the reader of the file to resolve.
        wxFFile dirs(home + "/.config/user-dirs.dirs", "w");
        dirs.Write("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    }

    const pid_t pid = testsupport::StartChild(VORLENT_BINARY, {VORLENT_BINARY}, [&] {
        setenv("HOME", home.utf8_str(), 1);
        // Without these two variables the base folders fall back to .config and .local/share under
        // HOME, where the checks below look; values inherited from this run could lead elsewhere.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    });
    ASSERT_GE(pid, 0);
    const wxString docs = home + "/Documents";
    auto exists = [&] {
        return wxFileName::DirExists(docs + "/VorlentModels") &&
               wxFileName::DirExists(docs + "/VorlentTemplates") &&
               wxFileName::FileExists(home + "/.local/share/applications/vorlent.desktop") &&
               wxFileName::FileExists(home + "/.local/share/mime/packages/vorlent-model.xml");
    };
    wxStopWatch sw;
    while (!exists() && sw.Time() < 60000)
        wxMilliSleep(100);
    // EXPECT, not ASSERT: returning here would skip StopChild and leave the program running.
    EXPECT_TRUE(exists());
    // The wait above ends on files and folders alone, which does not tell how far the rest of the
    // start-up has come.
    wxMilliSleep(500);

    // A polite end of session: the program closes its window and saves its defaults.
    int status = 0;
    if (!testsupport::StopChild(pid, SIGTERM, 30000, status))
        FAIL() << "the program did not end after SIGTERM";
    // The exit status below has a meaning only after a normal exit, so a death by signal ends the
    // test here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const wxString conf = home + "/.config/VorlentSoft/Vorlent.conf";
    ASSERT_TRUE(wxFileName::FileExists(conf));
    // With the local file named and no global one, every entry found comes from the program's own
    // file. Presence is checked, not the values.
    wxFileConfig stored(wxEmptyString, wxEmptyString, conf, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    for (const char* key :
         {"shapefillcolor", "clusterfillcolor", "textcolor", "linecolor", "clustershape",
          "shapefontsize", "clusterfontsize", "titlefontsize", "numberfontsize", "linewidth"})
        EXPECT_TRUE(stored.HasEntry(key)) << key;
}
