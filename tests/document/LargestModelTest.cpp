// The largest model the program accepts, a text of ModelLimits::kMaxImportLines ideas made into
// as many pointy hexagons (the kind that writes the most), is written and read back byte for
// byte in the batch mode and the window; a save past the limits is refused before anything is
// written; a text import past them is refused before any question, with the reason.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "BatchRun.h"
#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelDocument.h"
#include "document/TextImport.h"
#include "frame/VorlentFrame.h"
#include "shapes/Shape.h"

using batchrun::S;
using filetest::ExpectFile;
using filetest::ExpectMessage;

namespace {

std::string IdeaLines(size_t n)
{
    std::string text;
    for (size_t i = 0; i < n; ++i)
        text += "Idea number " + std::to_string(i) + " of the largest model\n";
    return text;
}

} // namespace

TEST(LargestModel, TheBatchImportOfTheMostLinesExportsAndReadsBackByteForByte)
{
    const wxString dir = filetest::FreshFolder();
    ASSERT_TRUE(filetest::WriteBytes(dir + "/ideas.txt", IdeaLines(ModelLimits::kMaxImportLines)));
    batchrun::Run run =
        batchrun::Vorlent({"--export", S(dir + "/first.vmf"), S(dir + "/ideas.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    run = batchrun::Vorlent({"--export", S(dir + "/second.vmf"), S(dir + "/first.vmf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string first = filetest::ReadBytes(dir + "/first.vmf");
    EXPECT_GT(first.size(), 40u << 20);
    EXPECT_TRUE(first == filetest::ReadBytes(dir + "/second.vmf"));
    RecordProperty("bytes", static_cast<int>(first.size()));
}

TEST(LargestModel, ATextImportPastTheLimitsIsRefusedWithItsReason)
{
    const wxString dir = filetest::FreshFolder();
    // Lines of non-zero length are what count: one more than a model holds.
    std::string many;
    for (size_t i = 0; i <= ModelLimits::kMaxImportLines; ++i)
        many += "i\n";
    ASSERT_TRUE(filetest::WriteBytes(dir + "/lines.txt", many));
    // Larger than an import takes: a sparse file, so nothing is written to the disk.
    const wxString big = dir + "/big.txt";
    ASSERT_TRUE(filetest::WriteBytes(big, "x"));
    ASSERT_EQ(truncate(big.fn_str(), ModelLimits::kMaxImportBytes + 1), 0);

    struct Case {
        wxString input;
        const char* reason;
    } cases[] = {{dir + "/lines.txt", "lines, more than the 100000 shapes a model holds"},
                 {big, "larger than 8 MB, the most a text import takes"}};
    for (const Case& k : cases) {
        const batchrun::Run run = batchrun::Vorlent({"--export", S(dir + "/out.vmf"), S(k.input)});
        EXPECT_GT(run.status, 0);
        const auto lines = batchrun::OwnLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(k.reason), std::string::npos) << lines[0];
        EXPECT_FALSE(wxFileName::FileExists(dir + "/out.vmf"));
    }
}

class LargestModelInTheWindow : public FrameTest {};

TEST_F(LargestModelInTheWindow, SavedOpenedAndSavedAgainItIsTheSameFile)
{
    const wxString dir = filetest::FreshFolder();
    VorlentCanvas* c = frame->ActiveCanvas();
    std::vector<wxString> lines;
    for (size_t i = 0; i < ModelLimits::kMaxImportLines; ++i)
        lines.push_back(wxString::Format("Idea number %zu of the largest model", i));
    AddShapesFromLines(c->model.get(), lines, ChoicePointyHexagon, false);
    ASSERT_EQ(c->model->shapes.size(), ModelLimits::kMaxElements);
    ASSERT_TRUE(c->SaveModel(dir + "/first.vmf"));
    c->ClearModel();

    ASSERT_TRUE(frame->OpenModelFile(dir + "/first.vmf"));
    VorlentCanvas* opened = frame->ActiveCanvas();
    ASSERT_NE(opened, c);
    ASSERT_EQ(opened->model->shapes.size(), ModelLimits::kMaxElements);
    ASSERT_TRUE(opened->SaveModel(dir + "/second.vmf"));
    const std::string first = filetest::ReadBytes(dir + "/first.vmf");
    EXPECT_TRUE(first == filetest::ReadBytes(dir + "/second.vmf"));

    // One element more than a model file holds: the save is refused before anything is
    // written, and the model stays unsaved.
    opened->model->AddCircle(wxPoint(100, 100));
    auto log = filetest::NewMessageLog();
    bool saved = true;
    wxTEST_DIALOG(saved = opened->SaveModel(), ExpectMessage(wxID_OK, log));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(opened->model->modified);
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Error writing : " + dir + "/second.vmf");
    EXPECT_EQ((*log)[0].detail,
              "the model is too large for a model file: more than 100000 elements");
    EXPECT_TRUE(first == filetest::ReadBytes(dir + "/second.vmf"));
    EXPECT_EQ(filetest::Entries(dir), (std::vector<wxString>{"first.vmf", "second.vmf"}));
}

TEST_F(LargestModelInTheWindow, AnImportPastTheLimitsIsRefusedBeforeAnyQuestion)
{
    const wxString big = filetest::FreshFolder() + "/big.txt";
    ASSERT_TRUE(filetest::WriteBytes(big, "x"));
    ASSERT_EQ(truncate(big.fn_str(), ModelLimits::kMaxImportBytes + 1), 0);
    const size_t tabs = frame->notebook->GetPageCount();
    auto log = filetest::NewMessageLog();
    wxTEST_DIALOG(frame->OnImportTextCommand(), ExpectFile(big), ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Failed opening file");
    EXPECT_EQ((*log)[0].detail,
              "\"big.txt\": larger than 8 MB, the most a text import takes. Nothing was imported.");
    EXPECT_EQ(frame->notebook->GetPageCount(), tabs);
}
