// The batch mode of the real program: "vorlent --export OUT MODEL" writes OUT completely and
// exits with 0, or leaves OUT untouched, says why on one line and exits with another status;
// killed at any moment it never leaves a torn or missing OUT.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include "ChildProgram.h"
#include "FileTestSupport.h"
#include "ModelBuilders.h"
#include "ModelGenerator.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/BatchExport.h"
#include "frame/VorlentFrame.h"
#include "shapes/Shape.h"

namespace {

struct ProgramRun {
    int status = -1; // exit status, or -signal
    std::string err;
};

pid_t Start(const std::vector<std::string>& args, const std::string& errFile)
{
    std::vector<std::string> argv{VORLENT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return testsupport::StartChild(VORLENT_BINARY, argv, [&] {
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            dup2(fd, 2);
        // The batch mode needs no display: it never gets one in these tests.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    });
}

int Wait(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

ProgramRun Vorlent(const std::vector<std::string>& args)
{
    const std::string errFile = (filetest::FreshFolder() + "/stderr.txt").utf8_string();
    ProgramRun run;
    run.status = Wait(Start(args, errFile));
    run.err = filetest::ReadBytes(errFile);
    return run;
}

// Our own lines on standard error; the sanitizers may add theirs in test builds.
std::vector<std::string> OwnLines(const std::string& err)
{
    std::vector<std::string> lines;
    wxStringTokenizer tk(wxString::FromUTF8(err), "\n");
    while (tk.HasMoreTokens()) {
        const wxString line = tk.GetNextToken();
        if (line.StartsWith("vorlent:"))
            lines.push_back(line.utf8_string());
    }
    return lines;
}

std::string S(const wxString& s)
{
    return s.utf8_string();
}

class BatchExport : public FrameTest {
protected:
    // A saved model of one solid red rectangle at (310, 233, 180, 135).
    wxString SmallModel(const wxString& dir)
    {
        VorlentCanvas* c = frame->ActiveCanvas();
        Shape* s = c->model->AddRectangle(wxPoint(400, 300), 0);
        s->fillColor = *wxRED;
        c->model->solidColour = true;
        const wxString path = dir + "/small.vmf";
        EXPECT_TRUE(c->SaveModel(path));
        return path;
    }
};

} // namespace

TEST_F(BatchExport, WritesTheModelAsSavedAndItsPicture)
{
    const wxString dir = filetest::FreshFolder();
    const wxString model = SmallModel(dir);

    for (const char* name : {"/copy.vmf", "/copy.VMT"}) {
        ProgramRun run = Vorlent({"--export", S(dir + name), S(model)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(OwnLines(run.err).empty()) << run.err;
        EXPECT_EQ(filetest::ReadBytes(dir + name), filetest::ReadBytes(model)) << name;
    }

    ProgramRun run = Vorlent({"--export", S(dir + "/picture.png"), S(model)});
    ASSERT_EQ(run.status, 0) << run.err;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(dir + "/picture.png", wxBITMAP_TYPE_PNG));
    // The rectangle and a margin of 20 on every side.
    EXPECT_EQ(image.GetSize(), wxSize(180 + 40, 135 + 40));
    auto rgb = [&](int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    EXPECT_EQ(rgb(0, 0), *wxWHITE);
    EXPECT_EQ(rgb(image.GetWidth() - 1, image.GetHeight() - 1), *wxWHITE);
    EXPECT_EQ(rgb(10, 80), *wxWHITE);
    EXPECT_EQ(rgb(20 + 90, 20 + 67), *wxRED);
    EXPECT_EQ(rgb(20 + 5, 20 + 5), *wxRED);
}

TEST_F(BatchExport, FailuresWriteNothingAndSayWhyOnOneLine)
{
    const wxString dir = filetest::FreshFolder();
    const wxString model = SmallModel(dir);
    const wxString out = dir + "/out.vmf";
    ASSERT_TRUE(filetest::WriteBytes(out, "keep me"));
    const wxString notXml = dir + "/text.vmf";
    ASSERT_TRUE(filetest::WriteBytes(notXml, "just some words"));

    struct Case {
        std::vector<std::string> args;
        wxString named; // the file the message must name
        wxString untouched;
    } cases[] = {
        {{"--export", S(out), S(dir + "/missing.vmf")}, dir + "/missing.vmf", out},
        {{"--export", S(out), S(notXml)}, notXml, out},
        {{"--export", S(out), S(dir)}, dir, out},
        {{"--export", S(dir + "/no folder/out.vmf"), S(model)}, dir + "/no folder/out.vmf", ""},
        {{"--export", S(dir + "/out.doc"), S(model)}, dir + "/out.doc", ""},
        {{"--export", S(dir + "/out.png")}, "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[1] + " " + (k.args.size() > 2 ? k.args[2] : ""));
        const ProgramRun run = Vorlent(k.args);
        EXPECT_NE(run.status, 0);
        EXPECT_GT(run.status, 0) << "ended by a signal";
        const std::vector<std::string> lines = OwnLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        if (!k.named.empty()) {
            EXPECT_NE(lines[0].find(S(k.named)), std::string::npos) << lines[0];
        }
        if (!k.untouched.empty()) {
            EXPECT_EQ(filetest::ReadBytes(k.untouched), "keep me");
        }
    }
    EXPECT_FALSE(wxFileName::FileExists(dir + "/out.doc"));
    EXPECT_FALSE(wxFileName::FileExists(dir + "/out.png"));
    EXPECT_FALSE(wxFileName::DirExists(dir + "/no folder"));
    // Nothing else was left in the folder: no temporary file either.
    EXPECT_EQ(filetest::Entries(dir), (std::vector<wxString>{"out.vmf", "small.vmf", "text.vmf"}));
}

TEST_F(BatchExport, HelpListsTheBatchMode)
{
    // The usage goes to standard output with status 0, so that it can be piped into a pager.
    FILE* help = popen("'" VORLENT_BINARY "' --help", "r");
    ASSERT_NE(help, nullptr);
    std::string out;
    char buf[1024];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, help)) > 0)
        out.append(buf, n);
    const int status = pclose(help);
    EXPECT_NE(out.find("--export"), std::string::npos) << out;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(BatchExport, KilledAtAnyMomentItLeavesTheOldFileOrTheNewOne)
{
    const wxString dir = filetest::FreshFolder();
    const wxString oldModel = SmallModel(dir);
    const std::string oldBytes = filetest::ReadBytes(oldModel);
    VorlentCanvas* c = frame->ActiveCanvas();
    // Inside 10,000 pixels, where arrows stop complaining, and large enough to take a while.
    GenerateModel(c->model.get(), 800);
    const wxString bigModel = dir + "/big.vmf";
    ASSERT_TRUE(c->SaveModel(bigModel));
    const std::string newBytes = filetest::ReadBytes(bigModel);
    ASSERT_NE(oldBytes, newBytes);

    const wxString out = dir + "/target.vmf";
    const std::vector<std::string> args = {"--export", S(out), S(bigModel)};
    const std::string errFile = S(dir + "/stderr.txt");

    // How long a whole run takes here, so that the kills fall all over it.
    ASSERT_TRUE(filetest::WriteBytes(out, oldBytes));
    wxStopWatch sw;
    ASSERT_EQ(Wait(Start(args, errFile)), 0) << filetest::ReadBytes(errFile);
    const long full = std::max(50L, sw.Time());
    ASSERT_EQ(filetest::ReadBytes(out), newBytes);

    std::mt19937 random(12345);
    std::uniform_int_distribution<long> moment(0, full * 11 / 10);
    int sawOld = 0, sawNew = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(filetest::WriteBytes(out, oldBytes));
        const pid_t pid = Start(args, errFile);
        wxMilliSleep(static_cast<unsigned long>(moment(random)));
        kill(pid, i % 3 == 2 ? SIGTERM : SIGKILL);
        Wait(pid);
        const std::string now = filetest::ReadBytes(out);
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "iteration " << i << ": " << now.size() << " bytes, neither version";
        (now == oldBytes ? sawOld : sawNew)++;
        // A kill may leave the hidden temporary file; it never takes the target's place.
        for (const wxString& name : filetest::Entries(dir))
            if (name.StartsWith(".target.vmf."))
                wxRemoveFile(dir + "/" + name);
    }
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
    RecordProperty("runMs", static_cast<int>(full));
}

TEST_F(BatchExport, EveryPictureFormatIsWrittenAndReadsBack)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    c->model->AddRectangle(wxPoint(400, 300), 0)->text = "Plan <B> & go";
    for (Shape* s : c->model->shapes)
        s->fillColor = *wxRED;
    c->model->solidColour = true;
    const wxString model = dir + "/small.vmf";
    ASSERT_TRUE(c->SaveModel(model));

    struct Case {
        const char* ext;
        wxBitmapType type;
        int tolerance; // lossy formats come back close to the colour drawn
    } cases[] = {
        {"png", wxBITMAP_TYPE_PNG, 0},  {"bmp", wxBITMAP_TYPE_BMP, 0},
        {"gif", wxBITMAP_TYPE_GIF, 8},  {"jpg", wxBITMAP_TYPE_JPEG, 40},
        {"tif", wxBITMAP_TYPE_TIFF, 0}, {"xpm", wxBITMAP_TYPE_XPM, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ext);
        const wxString out = dir + "/picture." + k.ext;
        const ProgramRun run = Vorlent({"--export", S(out), S(model)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(OwnLines(run.err).empty()) << run.err;
        wxImage image;
        ASSERT_TRUE(image.LoadFile(out, k.type));
        EXPECT_EQ(image.GetSize(), wxSize(180 + 40, 135 + 40));
        auto near = [&](int x, int y, const wxColour& want) {
            return std::abs(image.GetRed(x, y) - want.Red()) <= k.tolerance &&
                   std::abs(image.GetGreen(x, y) - want.Green()) <= k.tolerance &&
                   std::abs(image.GetBlue(x, y) - want.Blue()) <= k.tolerance;
        };
        EXPECT_TRUE(near(3, 3, *wxWHITE));
        EXPECT_TRUE(near(20 + 8, 20 + 8, *wxRED));
    }

    // Vector pages: the SVG is XML with the text as text, the PDF a PDF whose text is text.
    ProgramRun run = Vorlent({"--export", S(dir + "/picture.svg"), S(model)});
    ASSERT_EQ(run.status, 0) << run.err;
    wxXmlDocument svg;
    ASSERT_TRUE(svg.Load(dir + "/picture.svg"));
    EXPECT_EQ(svg.GetRoot()->GetName(), "svg");
    EXPECT_EQ(svg.GetRoot()->GetAttribute("width"), "220");
    EXPECT_EQ(svg.GetRoot()->GetAttribute("height"), "175");
    bool found = false;
    std::function<void(wxXmlNode*)> walk = [&](wxXmlNode* node) {
        for (wxXmlNode* n = node->GetChildren(); n; n = n->GetNext()) {
            found = found || (n->GetName() == "text" && n->GetNodeContent() == "Plan <B> & go");
            walk(n);
        }
    };
    walk(svg.GetRoot());
    EXPECT_TRUE(found) << filetest::ReadBytes(dir + "/picture.svg");

    run = Vorlent({"--export", S(dir + "/picture.pdf"), S(model)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(filetest::ReadBytes(dir + "/picture.pdf").substr(0, 5), "%PDF-");
    if (wxFileName::FileExists("/usr/bin/pdftotext")) {
        const wxString text = dir + "/picture.txt";
        ASSERT_EQ(system(S("/usr/bin/pdftotext '" + dir + "/picture.pdf' '" + text + "'").c_str()),
                  0);
        EXPECT_NE(filetest::ReadBytes(text).find("Plan <B> & go"), std::string::npos);
    }
}

TEST_F(BatchExport, ZoomScalesThePictureButNotItsMargin)
{
    const wxString dir = filetest::FreshFolder();
    const wxString model = SmallModel(dir);
    // The rectangle (310, 233, 180, 135) at half size covers 155..245 and 116..184.
    ProgramRun run = Vorlent({"--export", S(dir + "/half.png"), "--zoom", "0.5", S(model)});
    ASSERT_EQ(run.status, 0) << run.err;
    wxImage image;
    ASSERT_TRUE(image.LoadFile(dir + "/half.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetSize(), wxSize(90 + 40, 68 + 40));
    EXPECT_EQ(testsupport::Pixel(image, 20 + 45, 20 + 34), *wxRED);

    run = Vorlent({"--export", S(dir + "/double.svg"), "--zoom", "2", S(model)});
    ASSERT_EQ(run.status, 0) << run.err;
    wxXmlDocument svg;
    ASSERT_TRUE(svg.Load(dir + "/double.svg"));
    EXPECT_EQ(svg.GetRoot()->GetAttribute("width"), "400");

    for (const char* zoom : {"0", "-1", "1000"}) {
        SCOPED_TRACE(zoom);
        run = Vorlent({"--export", S(dir + "/bad.png"), "--zoom", zoom, S(model)});
        EXPECT_GT(run.status, 0);
        EXPECT_EQ(OwnLines(run.err).size(), 1u) << run.err;
    }
    EXPECT_FALSE(wxFileName::FileExists(dir + "/bad.png"));
}

TEST_F(BatchExport, PicturesThatCannotBeWrittenLeaveNothing)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    c->model->AddRectangle(wxPoint(400, 300), 0);
    c->model->AddRectangle(wxPoint(1400, 300), 0);
    const wxString model = dir + "/wide.vmf";
    ASSERT_TRUE(c->SaveModel(model));

    struct Case {
        std::vector<std::string> args;
        wxString out;
        const char* says;
    } cases[] = {
        // The folder is a file.
        {{"--export", S(model + "/out.png"), S(model)}, model + "/out.png", "cannot write"},
        {{"--export", S(model + "/out.svg"), S(model)}, model + "/out.svg", "cannot write"},
        {{"--export", S(model + "/out.pdf"), S(model)}, model + "/out.pdf", "cannot write"},
        {{"--export", S(model + "/out.bmp"), S(model)}, model + "/out.bmp", "cannot write"},
        {{"--export", S(dir + "/none/out.png"), S(model)}, dir + "/none/out.png", "cannot write"},
        // 1,280 pixels wide at zoom 60 is more than GIF and JPEG count to.
        {{"--export", S(dir + "/big.gif"), "--zoom", "60", S(model)}, dir + "/big.gif", "GIF"},
        {{"--export", S(dir + "/big.jpg"), "--zoom", "60", S(model)}, dir + "/big.jpg", "JPEG"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.args[1]);
        const ProgramRun run = Vorlent(k.args);
        EXPECT_GT(run.status, 0);
        const std::vector<std::string> lines = OwnLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(S(k.out)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(k.says), std::string::npos) << lines[0];
    }
    EXPECT_EQ(filetest::Entries(dir), (std::vector<wxString>{"wide.vmf"}));
}

// A picture millions of pixels wide (shapes a million pixels either side of the zero) took
// gigabytes for its bands: it is refused before anything is drawn, saying that a smaller zoom
// helps, and at such a zoom it is written.
TEST_F(BatchExport, APictureTooWideForItsBandsIsRefusedUpFront)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    c->model->AddRectangle(wxPoint(-900000, 300), 0);
    c->model->AddRectangle(wxPoint(900000, 300), 0);
    const wxString model = dir + "/vast.vmf";
    ASSERT_TRUE(c->SaveModel(model));

    const ProgramRun refused = Vorlent({"--export", S(dir + "/vast.png"), S(model)});
    EXPECT_EQ(refused.status, 1);
    const std::vector<std::string> lines = OwnLines(refused.err);
    ASSERT_EQ(lines.size(), 1u) << refused.err;
    EXPECT_NE(lines[0].find("too wide"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("--zoom"), std::string::npos) << lines[0];
    EXPECT_EQ(filetest::Entries(dir), (std::vector<wxString>{"vast.vmf"}));

    const ProgramRun smaller =
        Vorlent({"--export", S(dir + "/vast.png"), "--zoom", "0.01", S(model)});
    EXPECT_EQ(smaller.status, 0) << smaller.err;
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(dir + "/vast.png"));
    EXPECT_GT(picture.GetWidth(), 18000);
}

// A picture of a hundred billion pixels (a shape 300,000 pixels out either way) ran for hours
// writing white rows: it is refused at once with the zoom that helps, and written at that zoom.
TEST_F(BatchExport, APictureOfTooManyPixelsIsRefusedUpFront)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    c->model->AddRectangle(wxPoint(300, 300), 0);
    c->model->AddRectangle(wxPoint(300000, 300000), 0);
    const wxString model = dir + "/far.vmf";
    ASSERT_TRUE(c->SaveModel(model));

    for (const char* ext : {"png", "bmp", "tif"}) {
        SCOPED_TRACE(ext);
        const wxString out = dir + "/far." + ext;
        const ProgramRun refused = Vorlent({"--export", S(out), S(model)});
        EXPECT_EQ(refused.status, 1);
        const std::vector<std::string> lines = OwnLines(refused.err);
        ASSERT_EQ(lines.size(), 1u) << refused.err;
        EXPECT_NE(lines[0].find("too large"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("--zoom"), std::string::npos) << lines[0];
    }
    EXPECT_EQ(filetest::Entries(dir), (std::vector<wxString>{"far.vmf"}));

    const ProgramRun smaller =
        Vorlent({"--export", S(dir + "/far.png"), "--zoom", "0.01", S(model)});
    EXPECT_EQ(smaller.status, 0) << smaller.err;
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(dir + "/far.png"));
    EXPECT_GT(picture.GetWidth(), 2900);
    EXPECT_GT(picture.GetHeight(), 2900);
}

TEST_F(BatchExport, WithoutADisplayTheOutputIsTheOneMadeWithADisplay)
{
    // Every kind of element, every arrow style, a cluster, a link and a note. Small, and drawn
    // small: the toolkit's XPM encoder takes minutes over a large picture of many colours under
    // the sanitizers.
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    Model* m = c->model.get();
    GenerateModel(m, 20);
    Shape* first = m->shapes.front();
    first->URL = "https://example.org/plan";
    first->note = "why";
    Shape* member = m->shapes.back();
    build::MakeCluster(m, {member}, 4, wxRect(member->rect).Inflate(60));
    const wxString model = dir + "/every.vmf";
    ASSERT_TRUE(c->SaveModel(model));

    enum class Same { Bytes, Texts, Pixels };
    struct Case {
        const char* ext;
        Same same;
    } cases[] = {
        {"vmf", Same::Bytes},
        {"vmt", Same::Bytes},
        {"txt", Same::Bytes},
        {"svg", Same::Bytes},
        {"pdf", Same::Texts},
        {"png", Same::Pixels},
        {"bmp", Same::Pixels},
        {"gif", Same::Pixels},
        {"jpg", Same::Pixels},
        {"tif", Same::Pixels},
        // The toolkit's XPM reader trips the sanitizers over a picture of many colours; its
        // writer is deterministic, so the bytes say as much.
        {"xpm", Same::Bytes},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ext);
        const wxString without = dir + "/without." + k.ext;
        const wxString with = dir + "/with." + k.ext;
        // The program itself with no display; this process, which has one, the same export.
        const ProgramRun run = Vorlent({"--export", S(without), S(model), "--zoom", "0.25"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(OwnLines(run.err).empty()) << run.err;
        ASSERT_EQ(RunBatchExport(with, model, 0.25), 0);
        switch (k.same) {
        case Same::Bytes:
            EXPECT_EQ(filetest::ReadBytes(without), filetest::ReadBytes(with));
            break;
        case Same::Texts: {
            auto text = [](const wxString& pdf) {
                const wxString out = pdf + ".txt";
                EXPECT_EQ(system(S("/usr/bin/pdftotext '" + pdf + "' '" + out + "'").c_str()), 0);
                return filetest::ReadBytes(out);
            };
            const std::string texts = text(without);
            EXPECT_NE(texts.find("idea"), std::string::npos) << texts;
            EXPECT_EQ(texts, text(with));
            break;
        }
        case Same::Pixels: {
            wxImage a, b;
            ASSERT_TRUE(a.LoadFile(without));
            ASSERT_TRUE(b.LoadFile(with));
            ASSERT_EQ(a.GetSize(), b.GetSize());
            const size_t bytes = size_t(a.GetWidth()) * a.GetHeight() * 3;
            EXPECT_TRUE(std::equal(a.GetData(), a.GetData() + bytes, b.GetData()));
            break;
        }
        }
    }
}

// Interrupted while it writes a large picture, the batch mode removes its temporary file, says
// so, and ends by the signal it was sent; OUT never appears.
TEST_F(BatchExport, AnInterruptedExportLeavesNoFile)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    // A picture of about 9,800 x 7,800 pixels: seconds to write.
    GenerateGridModel(c->model.get(), 2000);
    const wxString model = dir + "/grid.vmf";
    ASSERT_TRUE(c->SaveModel(model));
    const wxString out = dir + "/picture.png";
    const std::string errFile = S(dir + "/stderr.txt");
    auto temporary = [&] {
        for (const wxString& name : filetest::Entries(dir))
            if (name.StartsWith(".picture.png.") && name.EndsWith(".tmp"))
                return true;
        return false;
    };
    struct Case {
        int sig;
        const char* name;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const pid_t pid = Start({"--export", S(out), S(model)}, errFile);
        wxStopWatch sw;
        while (!temporary() && sw.Time() < 60000)
            wxMilliSleep(20);
        ASSERT_TRUE(temporary()) << "no picture was being written";
        kill(pid, k.sig);
        EXPECT_EQ(Wait(pid), -k.sig);
        const std::vector<std::string> lines = OwnLines(filetest::ReadBytes(errFile));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "vorlent: " + S(out) + ": the export was interrupted by " + k.name);
        EXPECT_EQ(filetest::Entries(dir), (std::vector<wxString>{"grid.vmf", "stderr.txt"}));
    }
}
