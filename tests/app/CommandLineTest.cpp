// The options that end the program before its window: answered by the parser the program
// describes, and by the real program in a terminal without a display.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "ChildProgram.h"
#include "TestSupport.h"
#include "app/CommandLine.h"
#include "app/VorlentApp.h"

namespace {

// Returns everything written to f so far. The rewind is needed twice over: the position stands at
// the end after writing, and C requires repositioning between writing to a stream and reading from
// it.
std::string ReadBack(FILE* f)
{
    std::string text;
    std::rewind(f);
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    return text;
}

// What one run of AnswerCommandLine gave: its return value, and the text it wrote to each of the
// two streams.
struct Answer {
    int status;
    std::string out;
    std::string err;
};

// The program's own option descriptions, given args after the program name.
Answer AnswerFor(const std::vector<wxString>& args)
{
    // The parser takes the first entry as the program's name, so the arguments under test have to
    // start at the second.
    std::vector<wxString> all{"vorlent"};
    all.insert(all.end(), args.begin(), args.end());
    // Filled completely before a pointer is taken from it. Growing the vector moves its strings,
    // and a short string keeps its text inside the object, so earlier pointers would dangle.
    std::vector<std::wstring> storage;
    for (const wxString& a : all)
        storage.push_back(a.ToStdWstring());
    std::vector<wxChar*> argv;
    for (std::wstring& s : storage)
        argv.push_back(s.data());
    // The closing null is not part of the count passed on: for {"--version"} argv has three
    // entries and the count is 2.
    argv.push_back(nullptr);

    wxCmdLineParser parser;
    // The options come from the application object itself, so one has to exist, and a change to
    // its options shows up in these tests.
    GetVorlentApp()->OnInitCmdLine(parser);
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    Answer answer;
    answer.status =
        AnswerCommandLine(parser, static_cast<int>(all.size()), argv.data(), "1.7.0", out, err);
    answer.out = ReadBack(out);
    answer.err = ReadBack(err);
    std::fclose(out);
    std::fclose(err);
    return answer;
}

// Counts newline characters, so an unfinished last line does not count: "a\nb" gives 1.
int CountLines(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace

// Three outcomes are told apart. Going on must leave both streams empty; a usage error must put
// exactly one line, starting with the program's name, on the error stream. For status 0 the text
// is left to the next test.
TEST(CommandLine, StartsOnlyWhenNothingEndsTheProgram)
{
    struct Case {
        std::vector<wxString> args;
        int status;
    } cases[] = {
        {{}, kCommandLineGoOn},
        {{"model.vmf"}, kCommandLineGoOn},
        {{"--export", "out.png", "model.vmf"}, kCommandLineGoOn},
        {{"--export=out.vmf", "model.vmf"}, kCommandLineGoOn},
        // A file that happens to be called like an option.
        {{"--", "--version"}, kCommandLineGoOn},
        // The toolkit takes its own options when it opens the display.
        {{"--display=:5", "model.vmf"}, kCommandLineGoOn},
        {{"--display", ":5"}, kCommandLineGoOn},
        {{"--version"}, 0},
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"--bogus"}, kCommandLineUsageError},
        {{"-x", "model.vmf"}, kCommandLineUsageError},
        {{"--export"}, kCommandLineUsageError},
        {{"--version=3"}, kCommandLineUsageError},
    };
    for (const Case& c : cases) {
        const Answer a = AnswerFor(c.args);
        // front() on an empty vector is undefined, and the first case has no arguments.
        const wxString shown = c.args.empty() ? wxString("(none)") : c.args.front();
        EXPECT_EQ(a.status, c.status) << shown << "\n" << a.err;
        if (c.status == kCommandLineGoOn) {
            EXPECT_EQ(a.out, "") << shown;
            EXPECT_EQ(a.err, "") << shown;
        }
        if (c.status == kCommandLineUsageError) {
            EXPECT_EQ(a.out, "") << shown;
            EXPECT_EQ(CountLines(a.err), 1) << a.err;
            // With 0 as the start position rfind can match at the beginning alone, which makes
            // this a prefix test.
            EXPECT_EQ(a.err.rfind("vorlent: ", 0), 0u) << a.err;
        }
    }
}

TEST(CommandLine, VersionAndHelpGoToStandardOutput)
{
    const Answer version = AnswerFor({"--version"});
    EXPECT_EQ(version.out, "vorlent 1.7.0\n");
    EXPECT_EQ(version.err, "");

    const Answer help = AnswerFor({"--help"});
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: vorlent", 0), 0u) << help.out;
    for (const char* option : {"--help", "--verbose", "--export", "--version", "model file"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;

    // The message has to name the offending option, quoted and without its dashes.
    EXPECT_NE(AnswerFor({"--bogus"}).err.find("'bogus'"), std::string::npos);
}

// The real program, with no display at all: these answers must not need one.
TEST(CommandLine, RealProgramAnswersWithoutADisplay)
{
    struct Case {
        const char* arg;
        int status;
        const char* outStart;
        const char* errStart;
    } cases[] = {
        {"--version", 0, "vorlent 1.7.0\n", ""},
        {"--help", 0, "Usage: vorlent", ""},
        {"--no-such-option", kCommandLineUsageError, "", "vorlent: "},
    };
    const std::string dir = testsupport::TestHome() + "/cmdline";
    ASSERT_TRUE(wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL));
    for (const Case& c : cases) {
        // Both names are reused by each case; opening them with "w" empties them, so no output
        // carries over.
        const std::string outPath = dir + "/out", errPath = dir + "/err";
        const pid_t pid = testsupport::StartChild(VORLENT_BINARY, {VORLENT_BINARY, c.arg}, [&] {
            // Both variables go, since the toolkit could otherwise reach a display through either
            // X11 or Wayland.
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr))
                _exit(126);
        });
        ASSERT_GE(pid, 0);
        int status = 0;
        // Waiting for the end comes before reading the files, so the output is complete by then.
        // WEXITSTATUS has a meaning only after a normal exit, hence the WIFEXITED test first.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.arg;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arg;
        wxString out, err;
        wxFFile(outPath, "r").ReadAll(&out);
        wxFFile(errPath, "r").ReadAll(&err);
        // An empty prefix matches whatever was written, so the error text gets a stricter test
        // below: one line on failure, nothing on success.
        EXPECT_TRUE(out.StartsWith(c.outStart)) << c.arg << ": " << out;
        EXPECT_TRUE(err.StartsWith(c.errStart)) << c.arg << ": " << err;
        if (c.status != 0)
            EXPECT_EQ(CountLines(err.ToStdString()), 1) << err;
        else
            EXPECT_EQ(err, "") << c.arg;
    }
}
