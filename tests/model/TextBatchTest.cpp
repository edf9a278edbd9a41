// The batch mode with text: a model written out as text, and a text file made into a model.
#include <gtest/gtest.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "document/BatchExport.h"
#include "document/ModelDocument.h"
#include "model/Model.h"
#include "shapes/Shape.h"

namespace {

// Runs the batch export on real files in both directions, with the output path given first and the
// input path second. Each test starts by asking for a fresh folder, fills it with its input files,
// and then checks the return value and the files left there.
class TextBatch : public ModelTest {
protected:
    void SetUp() override { dir = filetest::FreshFolder(); }
    bool Save(const wxString& path)
    {
        wxString reason;
        return WriteModelFile(*model, ModelHeaderOf(*model), path, reason);
    }
    wxString dir;
};

} // namespace

TEST_F(TextBatch, AModelIsWrittenAsTextAndATextFileBecomesAModel)
{
    model->AddRectangle(wxPoint(200, 200), 0)->text = "A";
    model->AddCircle(wxPoint(500, 200))->text = wxString::FromUTF8("Caf\xC3\xA9");
    ASSERT_TRUE(Save(dir + "/model.vmf"));
    EXPECT_EQ(RunBatchExport(dir + "/ideas.txt", dir + "/model.vmf"), 0);
    EXPECT_EQ(filetest::ReadBytes(dir + "/ideas.txt"), "\tA\r\n\tCaf\xC3\xA9\r\n");

    // Mixes LF and CRLF, and holds a byte that is not valid UTF-8 where it stands, so the text has
    // to be read as Latin-1.
    ASSERT_TRUE(filetest::WriteBytes(dir + "/list.txt", "one\n\ntwo\r\nna\xEFve\n"));
    EXPECT_EQ(RunBatchExport(dir + "/list.vmf", dir + "/list.txt"), 0);
    Model loaded;
    ModelHeader header;
    wxString reason;
    ASSERT_EQ(ReadModelFile(dir + "/list.vmf", loaded, header, reason), ModelReadStatus::Ok);
    std::vector<wxString> texts;
    for (Shape* s : loaded.shapes) {
        EXPECT_EQ(s->Kind(), ElementKind::Hexagon);
        texts.push_back(s->text);
    }
    EXPECT_EQ(texts, (std::vector<wxString>{"one", "two", wxString::FromUTF8("na\xC3\xAFve")}));
    // The empty line used up no number: three shapes, last number 3.
    EXPECT_EQ(loaded.lastNumber, 3);
}

TEST_F(TextBatch, RefusalsLeaveNoOutput)
{
    ASSERT_TRUE(Save(dir + "/empty.vmf"));
    // The length is given because the bytes contain NULs, at which a plain C string would end.
    ASSERT_TRUE(filetest::WriteBytes(dir + "/picture.txt", std::string("\x89PNG\0\0\0\r", 8)));
    struct Case {
        const char* out;
        const char* in;
    };
    for (const Case& c : {Case{"empty.txt", "empty.vmf"}, Case{"picture.vmf", "picture.txt"},
                          Case{"absent.vmf", "absent.txt"}}) {
        SCOPED_TRACE(c.in);
        // A model without elements, a file that is no text and a missing file must all give a
        // nonzero result.
        EXPECT_NE(RunBatchExport(dir + "/" + c.out, dir + "/" + c.in), 0);
        EXPECT_FALSE(wxFileName::Exists(dir + "/" + c.out));
    }
}
