// The update check: version comparison, the manifest and the addresses it may name, and whole
// checks against a local HTTPS server with its own certificate authority.
#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "app/VorlentApp.h"
#include "system/ConfigStore.h"
#include "system/UpdateCheck.h"

using testsupport::WaitFor;

// The comparison is strict and runs from left to right, so equal versions are not newer. A
// component that is not wholly a number counts as 0: 1.8beta reads as 1.0 and loses to 1.7. In the
// first backslash case the components are "0.0" and "9", read as 0.9, which beats 0.7; in the
// second they are "0" and "0.9", read as 0.0, which does not.
TEST(UpdateVersion, FirstThreeComponentsCompareAsNumbers)
{
    struct Case {
        const char* own;
        const char* latest;
        bool newer;
    } cases[] = {
        {"1.7.0", "1.7.1", true},
        {"1.7.0", "1.7", false}, // equal: a missing component is 0
        {"1.7.0", "1.7.0", false},
        {"1.7.0", "1.10.0", true}, // numbers, not text
        {"1.7.0", "2", true},
        {"1.7.0", "1.6.9", false},
        {"1.7.0", "1.7.0.5", false}, // the fourth component is ignored
        {"1.7.0", "1.x.9", false},   // a non-numeric component is 0
        {"1.7.0", "1.8beta", false},
        {"0.7.0", "0.x.1", false},
        {"1.7.0", "", false},
        {"1.7.0", "99999999999999999999999.0", false}, // out of range is no number
        // A backslash keeps the dot inside its component, which then is no number.
        {"0.7.0", "0\\.0.9", true},
        {"0.7.0", "0.0\\.9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.own, c.latest), c.newer) << c.own << " against " << c.latest;

    // The backslash itself is dropped from the component, while the dot it protected stays.
    EXPECT_EQ(SplitVersion("1\\.2.3"), (std::vector<wxString>{"1.2", "3"}));
}

// Success and content are separate results: a well-formed document without the two elements parses
// and leaves both fields empty, so callers must still look at the fields. An entity declaration
// fails the whole document instead of yielding 1.9.9.
TEST(UpdateManifest, ReadsTheRootsChildrenWithTheModelFileProtections)
{
    struct Case {
        const char* body;
        bool ok;
        const char* latest;
        const char* url;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><u><latest_version>1.8.0</latest_version>"
         "<download_url>https://example.org/v.deb</download_url></u>",
         true, "1.8.0", "https://example.org/v.deb"},
        // The root's name is not examined; the last of a name wins; grandchildren do not count.
        {"<x><latest_version>1.8</latest_version><latest_version>1.9</latest_version>"
         "<y><download_url>https://a</download_url></y></x>",
         true, "1.9", ""},
        {"<x/>", true, "", ""},
        {"<x><latest_version>", false, "", ""},
        {"not xml", false, "", ""},
        {"<!DOCTYPE x [<!ENTITY a \"1.9.9\">]><x><latest_version>&a;</latest_version></x>", false,
         "", ""},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that no value of an earlier one can pass for this one's
        // result. The failing cases also expect both fields to be empty.
        UpdateManifest manifest;
        EXPECT_EQ(ParseUpdateManifest(c.body, manifest), c.ok) << c.body;
        EXPECT_EQ(manifest.latestVersion, c.latest) << c.body;
        EXPECT_EQ(manifest.downloadUrl, c.url) << c.body;
    }
    std::string deep;
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    UpdateManifest manifest;
    EXPECT_FALSE(ParseUpdateManifest(deep, manifest));
    // This body is well formed and exceeds the limit by the seven characters of its tags, so its
    // size is what gets it refused.
    EXPECT_FALSE(
        ParseUpdateManifest("<a>" + std::string(kMaxManifestBytes, 'x') + "</a>", manifest));
}

// A setting is a host with an optional port; an https prefix and a final slash are tolerated and
// normalised away. Another scheme, a path, a query, a user name, a leading dash, a space or a port
// outside 1 to 65535 makes ServerPageUrl return an empty string, which callers must take as a
// refusal and not as an address.
TEST(UpdateAddresses, ServerSettingAndDownloadAddress)
{
    struct Server {
        const char* setting;
        const char* manifestUrl; // empty when refused
    } servers[] = {
        {"updates.example.org", "https://updates.example.org/vorlentupdatewin.xml"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443/vorlentupdatewin.xml"},
        {"https://updates.example.org/", "https://updates.example.org/vorlentupdatewin.xml"},
        {"[::1]:443", "https://[::1]:443/vorlentupdatewin.xml"},
        {"", ""},
        {"http://updates.example.org", ""},
        {"updates.example.org/other", ""},
        {"user@updates.example.org", ""},
        {"updates.example.org:0", ""},
        {"updates.example.org:99999", ""},
        {"updates.example.org:-1", ""},
        {"-oProxy=x", ""},
        {"a b", ""},
        {"updates.example.org?x=", ""},
    };
    for (const Server& s : servers)
        EXPECT_EQ(ServerPageUrl(s.setting, kUpdateManifestPath), s.manifestUrl) << s.setting;

    // A refusal says what is wrong with the setting.
    const struct {
        const char* setting;
        const char* says;
    } reasons[] = {
        {"http://evil.example/path?x=1", "names a http address"},
        {"ftp://updates.example.org", "names a ftp address"},
        {"updates.example.org/other", "has a path"},
        {"updates.example.org?x=", "has a path"},
        {"updates.example.org:99999", "has no valid port"},
        {"a b", "is not a server name"},
    };
    for (const auto& r : reasons) {
        wxString why;
        EXPECT_FALSE(IsUpdateServerAcceptable(r.setting, &why)) << r.setting;
        EXPECT_TRUE(why.Contains(r.says)) << r.setting << ": " << why;
    }

    // The download address comes from the manifest and is handed to the desktop to open, so its
    // scheme is limited to https, in upper or lower case, and a line break anywhere in it is
    // refused.
    struct Download {
        const char* url;
        bool accepted;
    } downloads[] = {
        {"https://example.org/vorlent-1.8.0.deb", true},
        {"HTTPS://example.org/v", true},
        {"http://example.org/v", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/v", false},
        {"https://example.org/\nx", false},
        {"", false},
    };
    for (const Download& d : downloads) {
        wxString why;
        EXPECT_EQ(IsDownloadUrlAcceptable(d.url, &why), d.accepted) << d.url;
        // Checked in both directions: a refusal must give its reason, and an accepted address must
        // leave the reason empty.
        EXPECT_EQ(why.empty(), d.accepted) << d.url;
    }
}

namespace {

// A file that is missing gives an empty string; the server's constructor counts on this when no
// port was written.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text goes to a second name first and is then renamed over the target, so a reader in another
// process finds either the old content or the new, not a part of it. The unnamed stream is
// destroyed at the end of its statement, which closes the file before the rename.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path + ".tmp") << text;
    std::rename((path + ".tmp").c_str(), path.c_str());
}

// The HTTPS server of tests/app/https_test_server.py in its own process.
class LocalHttpsServer {
public:
    // The test and the Python process talk through one temporary folder: the script gets its path
    // as an argument, and files in it carry the port, the certificate authority, the wanted answer
    // and the request log.
    LocalHttpsServer()
    {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char templ[] = "/tmp/vorlent-https-XXXXXX";
        dir = mkdtemp(templ);
        // The script is found next to this source file, so the source tree must still be in place
        // when the tests run.
        const std::string script =
            wxFileName(__FILE__).GetPath().utf8_string() + "/https_test_server.py";
        pid = testsupport::StartChild("python3", {"python3", script, dir});
        wxStopWatch sw;
        // The port file is the sign that the server has started. If it does not come within 20
        // seconds, the text read is empty, atoi gives 0 and Running() is false, which SetUp
        // reports as a failure.
        while (!wxFileName::FileExists(dir + "/port") && sw.Time() < 20000)
            wxMilliSleep(20);
        port = std::atoi(ReadFile(dir + "/port").c_str());
    }
    ~LocalHttpsServer()
    {
        // The process ends before its folder is removed, so it cannot write there during the
        // removal. The guard keeps a failed start, which has no valid process id, away from
        // KillChild.
        if (pid > 0)
            testsupport::KillChild(pid);
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
    bool Running() const { return port > 0; }
    wxString Host() const { return wxString::Format("127.0.0.1:%d", port); }
    std::string CaFile() const { return dir + "/ca.pem"; }
    void Answer(const std::string& mode, const std::string& body = std::string()) const
    {
        // The body is put in place before the mode, so that once the new mode can be read its body
        // is there too. A call without a body replaces the earlier one with an empty file.
        WriteFile(dir + "/body", body);
        WriteFile(dir + "/mode", mode);
    }
    std::string Requests() const { return ReadFile(dir + "/requests.log"); }

    std::string dir;
    pid_t pid = -1;
    int port = 0;
};

// An empty name deletes the entry instead of storing an empty value, which gives the state of a
// program that was never configured. The Flush writes the change out for stores opened later on
// the same file.
void SetUpdateServer(const wxString& server)
{
    std::unique_ptr<wxConfigBase> config(CreateConfigStore());
    if (server.empty())
        config->DeleteEntry(kUpdateServerKey);
    else
        config->Write(kUpdateServerKey, server);
    config->Flush();
}

// Collects the warnings and errors logged while it lives.
class LogCatcher : public wxLog {
public:
    // The former target is put back by the destructor, so catchers that overlap must end in
    // reverse order, as local variables do. Until then messages do not reach the former target.
    LogCatcher() { previous = wxLog::SetActiveTarget(this); }
    ~LogCatcher() override { wxLog::SetActiveTarget(previous); }

    std::vector<wxString> warnings;

    bool Has(const wxString& start) const
    {
        for (const wxString& w : warnings)
            if (w.StartsWith(start))
                return true;
        return false;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        // Other levels are dropped, so a test may demand exactly one entry without counting debug
        // or information messages.
        if (level == wxLOG_Warning || level == wxLOG_Error)
            warnings.push_back(msg);
    }

private:
    wxLog* previous = nullptr;
};

struct SeenMessage {
    wxString caption;
    wxString message;
};

// Any message box, answered with answer and noted in seen.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    ExpectMessageBox(int reply, std::vector<SeenMessage>* log) : answer(reply), seen(log) {}

protected:
    // Takes the place of showing the dialog: the returned value is what the program gets as the
    // user's choice. The method is const, so the notes go through the pointer, and the vector must
    // outlive the expectation.
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        seen->push_back({dlg->GetTitle(), dlg->GetMessage()});
        return answer;
    }
    wxString GetDefaultDescription() const override { return "a message box"; }

private:
    int answer;
    std::vector<SeenMessage>* seen;
};

// GoogleTest builds a new fixture object for each test, so each one has its own server, already
// started when SetUp runs. The application object is shared by the whole test process; therefore
// the setting, certificate file, limits and last result are reset around each test.
class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = GetVorlentApp();
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(server.Running()) << "the local HTTPS server did not start";
        app->updateCaFile = server.CaFile();
        SetUpdateServer(server.Host());
        testsupport::ForgetOpenedTargets();
        app->latestVersion.clear();
        app->downloadUrl.clear();
    }
    void TearDown() override
    {
        SetUpdateServer(wxString());
        app->updateCaFile.clear();
        // Brings back the default limits after a test that shortened them; otherwise later checks
        // would run with the short timeout.
        app->updateLimits = FetchLimits();
    }

    // Runs one check to its end with every message box answered by answer; returns the boxes.
    std::vector<SeenMessage> Check(bool verbose, int answer = wxID_NO, int timeoutMs = 15000)
    {
        std::vector<SeenMessage> seen;
        wxTestingModalHook hook(__FILE__, __LINE__, "update check");
        // Both boxes are optional, so a check that shows none, one or two passes here, and the
        // caller judges by the returned list. The first box gets the caller's answer; the second,
        // which follows a yes, gets OK.
        const ExpectMessageBox first = ExpectMessageBox(answer, &seen).Optional();
        const ExpectMessageBox second = ExpectMessageBox(wxID_OK, &seen).Optional();
        hook.AddExpectation(first);
        hook.AddExpectation(second);
        // The hook has to be in place before this call, since a verbose check can show its box at
        // once, and a real modal dialog would block the test.
        app->CheckForUpdates(verbose);
        EXPECT_TRUE(WaitFor([&] { return app->pendingUpdateChecks.empty(); }, timeoutMs));
        // Serves further events while the hook still stands, so a box that comes just after the
        // request is done is noted too.
        testsupport::Pump(20);
        return seen;
    }

    // The values are inserted as they are, without XML escaping, so a caller's address must not
    // hold a bare & or <.
    static std::string Manifest(const std::string& version, const std::string& url)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update><latest_version>" + version +
               "</latest_version><download_url>" + url + "</download_url></update>\n";
    }

    VorlentApp* app = nullptr;
    LocalHttpsServer server;
};

} // namespace

TEST_F(UpdateCheckTest, NewerManifestAsksAndOpensTheDownloadPage)
{
    server.Answer("status 200", Manifest("1.8.0", "https://example.org/vorlent-1.8.0.deb"));
    LogCatcher log;
    const std::vector<SeenMessage> seen = Check(false, wxID_YES);
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "New version available");
    EXPECT_EQ(seen[0].message, "A new version  (1.8.0) is available.\nWould you like to download "
                               "it ?");
    EXPECT_EQ(seen[1].caption, "New version download");
    EXPECT_EQ(seen[1].message, "The new version has been downloaded. : 1.7.0 -> 1.8.0\nYou can "
                               "now install it. \nYou will need to log out of your current "
                               "session.");
    // The address may be opened after the last box has closed, so its arrival is waited for.
    EXPECT_TRUE(WaitFor([] { return !testsupport::OpenedTargets().empty(); }));
    EXPECT_EQ(testsupport::OpenedTargets(),
              std::vector<std::string>{"1:https://example.org/vorlent-1.8.0.deb"});
    EXPECT_EQ(app->latestVersion, "1.8.0");
    EXPECT_EQ(app->downloadUrl, "https://example.org/vorlent-1.8.0.deb");
    EXPECT_TRUE(log.warnings.empty());

    // The request asks every cache on the way for a fresh answer.
    const std::string requests = server.Requests();
    EXPECT_NE(requests.find("GET /vorlentupdatewin.xml HTTP/1.1"), std::string::npos);
    EXPECT_NE(requests.find("Cache-Control: no-cache, no-store, must-revalidate"),
              std::string::npos);
    EXPECT_NE(requests.find("Pragma: no-cache"), std::string::npos);
    EXPECT_NE(requests.find("Expires: 0"), std::string::npos);

    // No: nothing is opened and nothing more is said.
    testsupport::ForgetOpenedTargets();
    // The server still gives the same 1.8.0 answer. Being asked for, the check shows the same
    // single question, and a no ends it without the second box.
    EXPECT_EQ(Check(true, wxID_NO).size(), 1u);
    // Time for an unwanted opening to show itself; checking at once could pass too early.
    testsupport::Pump(200);
    EXPECT_TRUE(testsupport::OpenedTargets().empty());
}

TEST_F(UpdateCheckTest, UpToDateIsSaidOnlyWhenAsked)
{
    server.Answer("status 200", Manifest("1.6.9", "https://example.org/old.deb"));
    LogCatcher log;
    // 1.6.9 is older than the program's 1.7.0. The start-up kind of check keeps silent about it,
    // while the one the user asked for gets a box.
    EXPECT_TRUE(Check(false).empty());
    const std::vector<SeenMessage> seen = Check(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Update");
    EXPECT_EQ(seen[0].message, "The application is up to date.");
    EXPECT_TRUE(log.warnings.empty());
}

// Answers that must never reach the user as an offer: each one is a warning and no dialog.
TEST_F(UpdateCheckTest, BadAnswersAreWarningsWithoutADialog)
{
    // The redirect leads back to the same host and port and changes just the scheme, so what is
    // refused is the step from https to http.
    const std::string redirect =
        "redirect http://127.0.0.1:" + std::to_string(server.port) + "/vorlentupdatewin.xml";
    // Each body that could tempt the program into an offer names a newer version. The 500 answer
    // even carries a complete manifest for 9.0.0, so the status must be judged before the body;
    // the 1.8.0 manifests fail on their download address alone.
    struct Case {
        std::string mode;
        std::string body;
        const char* warning;
    } cases[] = {
        {"status 404", "", "Error HTTP: 404"},
        {"status 500", Manifest("9.0.0", "https://example.org/x"), "Error HTTP: 500"},
        {"big", "", "Update request failed : the answer is larger than 64 KiB"},
        {redirect, "", "Update request failed : Protocol \"http\""},
        {"status 200", Manifest("1.8.0", "javascript:alert(1)"), "The update manifest is ignored"},
        {"status 200", Manifest("1.8.0", "file:///etc/passwd"), "The update manifest is ignored"},
        {"status 200", Manifest("1.8.0", "http://example.org/v.deb"),
         "The update manifest is ignored"},
        {"status 200", Manifest("1.8.0", ""), "The update manifest is ignored"},
        {"status 200",
         "<!DOCTYPE u [<!ENTITY v \"1.8.0\">]><u><latest_version>&v;</latest_version>"
         "<download_url>https://example.org/v</download_url></u>",
         "FetchUpdateInfo: XML parsing failure"},
        {"status 200", "<u><latest_version>1.8.0", "FetchUpdateInfo: XML parsing failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.body);
        server.Answer(c.mode, c.body);
        LogCatcher log;
        // Even a check the user asked for shows no box here; the warning is the whole report.
        EXPECT_TRUE(Check(true).empty());
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_TRUE(log.warnings[0].StartsWith(c.warning)) << log.warnings[0];
    }
    EXPECT_TRUE(testsupport::OpenedTargets().empty());
    // Several bodies named 1.8.0 or 9.0.0; a refused answer must not leave its version in the
    // application.
    EXPECT_TRUE(app->latestVersion.empty());
}

TEST_F(UpdateCheckTest, SilentServerTimesOutWhileTheInterfaceAnswers)
{
    server.Answer("silent");
    // Well below the 10 seconds waited for the end of the request, so the timeout and not the
    // test's patience ends it.
    app->updateLimits.totalTimeoutMs = 3000;
    LogCatcher log;
    app->CheckForUpdates(true);
    // The check returns at once and the event loop keeps serving events meanwhile.
    EXPECT_EQ(app->pendingUpdateChecks.size(), 1u);
    bool served = false;
    app->CallAfter([&] { served = true; });
    // One second is shorter than the 3 second limit: if the check blocked the event loop until its
    // timeout, the queued call would come too late. The line after it confirms that the request
    // was still open when the call was served.
    EXPECT_TRUE(WaitFor([&] { return served; }, 1000));
    EXPECT_EQ(app->pendingUpdateChecks.size(), 1u);
    EXPECT_TRUE(WaitFor([&] { return app->pendingUpdateChecks.empty(); }, 10000));
    ASSERT_EQ(log.warnings.size(), 1u);
    // Just the prefix is compared, which leaves the wording of the timeout itself open.
    EXPECT_TRUE(log.warnings[0].StartsWith("Update request failed : ")) << log.warnings[0];
}

TEST_F(UpdateCheckTest, AnswerToAnotherRequestIsPassedOn)
{
    server.Answer("status 200", Manifest("1.8.0", "https://example.org/v.deb"));
    LogCatcher log;
    app->CheckForUpdates(true);
    // Read straight after the start, when it still names this request. No events are served
    // between here and the ProcessEvent call, so the real answer cannot be handled in between.
    const int mine = app->updateRequestId;
    FetchResult stranger;
    stranger.state = FetchState::Completed;
    // A 404 would be logged as a warning if it were taken for the own answer, so the empty log
    // below proves that it was not.
    stranger.httpStatus = 404;
    FetchEvent other(mine + 1000, stranger);
    EXPECT_FALSE(app->ProcessEvent(other)); // skipped: nobody handled it
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(app->pendingUpdateChecks.count(mine), 1u);
    std::vector<SeenMessage> seen;
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "own answer");
        // Not optional, unlike the boxes in Check(): CheckUnmetExpectations fails the test if the
        // offer does not appear. The own request must therefore survive the stranger's event and
        // still lead to its offer.
        const ExpectMessageBox offer(wxID_NO, &seen);
        hook.AddExpectation(offer);
        EXPECT_TRUE(WaitFor([&] { return app->pendingUpdateChecks.empty(); }, 15000));
        hook.CheckUnmetExpectations();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "New version available");
}

TEST(UpdateCheckUnconfigured, StartUpIsQuietAndTheCommandSaysWhy)
{
    VorlentApp* app = GetVorlentApp();
    ASSERT_NE(app, nullptr);
    SetUpdateServer(wxString());
    LogCatcher log;
    // The id serves as a counter of requests: if it is unchanged after both calls, neither of them
    // started one.
    const int before = app->updateRequestId;
    app->CheckForUpdates(false);
    EXPECT_EQ(app->updateRequestId, before);
    EXPECT_TRUE(app->pendingUpdateChecks.empty());

    std::vector<SeenMessage> seen;
    {
        wxTestingModalHook hook(__FILE__, __LINE__, "no server");
        const ExpectMessageBox box(wxID_OK, &seen);
        hook.AddExpectation(box);
        app->CheckForUpdates(true);
        // Nothing is waited for between the command and this line, so the box must be shown within
        // the call itself.
        hook.CheckUnmetExpectations();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Update");
    EXPECT_TRUE(seen[0].message.StartsWith("No update server is configured")) << seen[0].message;
    // The message has to name the configuration key, so that the user learns which entry to set.
    EXPECT_NE(seen[0].message.find(kUpdateServerKey), wxString::npos);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(app->updateRequestId, before);
}

// The real program, asked to quit while its start-up check waits on a server that takes the
// connection and never says a word: it ends at once, cleanly under the sanitizers.
TEST(UpdateCheckProgram, QuitDuringASlowRequestEndsCleanly)
{
    // A bare listening socket is enough for a silent server: the system completes the TCP
    // connection from the backlog, and as nothing accepts it or answers, the TLS handshake cannot
    // go on.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    // The port was left at 0 in the bind, so the system chose a free one; this call reads it back
    // for the configuration file.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    const wxString home = wxString(testsupport::TestHome()) + "/slow-request-home";
    ASSERT_TRUE(wxFileName::Mkdir(home + "/.config/VorlentSoft", 0700, wxPATH_MKDIR_FULL));
    // Written directly into the child's home before it starts, since SetUpdateServer changes the
    // store of the test process. The port must go through ntohs, because the address holds it in
    // network byte order.
    WriteFile((home + "/.config/VorlentSoft/Vorlent.conf").utf8_string(),
              "updateserver=127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "\n");

    const pid_t pid = testsupport::StartChild(VORLENT_BINARY, {VORLENT_BINARY}, [&] {
        setenv("HOME", home.utf8_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").utf8_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.data").utf8_str(), 1);
    });
    ASSERT_GE(pid, 0);
    // The request has reached the server when a connection waits to be accepted.
    pollfd waiting{listener, POLLIN, 0};
    // A listening socket becomes readable when a connection is waiting in its queue; it is left
    // there on purpose.
    const bool connected = poll(&waiting, 1, 60000) == 1;
    // A failure here is only noted, so that the child is still stopped and the socket closed
    // below.
    EXPECT_TRUE(connected) << "the program made no request";
    // Gives the program time to get from the bare connection into waiting for the answer.
    wxMilliSleep(300);

    int status = 0;
    const bool ended = testsupport::StopChild(pid, SIGTERM, 8000, status);
    // Closed after the child has been dealt with: closing it earlier would break the connection
    // and release the program from the very wait under test. It also stands before FAIL, which
    // returns from the test.
    close(listener);
    if (!ended)
        FAIL() << "the program hung on its update request";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
