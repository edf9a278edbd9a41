// The outline commands driven as the user drives them: importing an outline into a new tab, the
// refusals that leave no tab behind, and exporting the model in front.
#include <gtest/gtest.h>
#include <wx/testing.h>

#include "DialogSupport.h"
#include "FileTestSupport.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "dialogs/ChooseShapeDlg.h"
#include "document/Outline.h"
#include "document/OutlineImport.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Shape.h"

using filetest::ExpectFile;
using filetest::ExpectMessage;
using testsupport::SendCommand;

namespace {

// googletest builds a new fixture object for each test, so the folder made in SetUp is not shared
// and files such as week.opml from one test cannot satisfy another.
class OutlineCommands : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        dir = filetest::FreshFolder();
    }
    // Writes the bytes under the test's folder and hands back the full path for the file dialog.
    // The check is EXPECT because ASSERT needs a void function; after a failed write the test is
    // marked failed but goes on.
    wxString File(const wxString& name, const std::string& bytes)
    {
        const wxString path = dir + "/" + name;
        EXPECT_TRUE(filetest::WriteBytes(path, bytes));
        return path;
    }
    wxString dir;
};

// Four entries with two parent links: Monday holds Review and Blog, and Tuesday stands alone. The
// tests below count on these numbers.
const char* const kWeek = R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0"><head><title>Week</title></head><body>
<outline text="Monday" _note="Start early."><outline text="Review"/><outline text="Blog" url="http://example.com/"/></outline>
<outline text="Tuesday"/>
</body></opml>)";

} // namespace

TEST_F(OutlineCommands, ImportMakesANamedModifiedTabWithTheTree)
{
    const wxString path = File("week.opml", kWeek);
    auto seen = filetest::NewFileDialogLog();
    // Taken before the import: pages count from 0, so the old count is also the index the new tab
    // must get.
    const size_t pages = frame->notebook->GetPageCount();
    // Cancelling the shape dialog leaves the pointy hexagons.
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_OUTLINE), ExpectFile(path, wxID_OK, seen),
                  wxExpectDismissableModal<ChooseShapeDlg>(wxID_CANCEL));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Import an outline");
    EXPECT_TRUE((*seen)[0].mustExist);

    ASSERT_EQ(frame->notebook->GetPageCount(), pages + 1);
    VorlentCanvas* canvas = frame->ActiveCanvas();
    EXPECT_EQ(frame->notebook->GetPageIndex(canvas), static_cast<int>(pages));
    // The outline file gives the tab its name but does not become the model's own file, so the
    // path stays empty.
    EXPECT_TRUE(canvas->modelPath.empty());
    EXPECT_TRUE(canvas->model->modified);
    EXPECT_TRUE(frame->notebook->GetPageText(pages).Contains("week"));
    // Monday, Review, Blog and Tuesday make 4 shapes; Monday to Review and Monday to Blog make the
    // 2 arrows.
    ASSERT_EQ(canvas->model->shapes.size(), 4u);
    EXPECT_EQ(canvas->model->arrows.size(), 2u);
    for (const Shape* s : canvas->model->shapes)
        EXPECT_EQ(s->Kind(), ElementKind::Hexagon);
    // Relies on the first outline entry, Monday, also being the first shape.
    EXPECT_EQ(canvas->model->shapes.front()->note, "Start early.");
}

TEST_F(OutlineCommands, RefusalsSayWhyOnceAndLeaveNoTab)
{
    struct Case {
        const char* name;
        // A std::string because the picture's bytes hold NULs. Built with the length 12 it keeps
        // them; from a plain literal it would end after 8 bytes.
        std::string bytes;
        const char* says;
    } cases[] = {
        {"entity.opml", "<!DOCTYPE opml [<!ENTITY a \"b\">]><opml><body/></opml>", "document type"},
        {"picture.mm", std::string("\x89PNG\r\n\x1A\n\0\0\0\r", 12), "not a text file"},
        {"empty.md", "", "empty"},
        {"nothing.opml", "<opml><body/></opml>", "no outline"},
    };
    const size_t pages = frame->notebook->GetPageCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = filetest::NewMessageLog();
        // No shape dialog is expected here, and wxTEST_DIALOG fails on an unexpected one, so the
        // refusal has to come before a shape is asked for.
        wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_OUTLINE), ExpectFile(File(c.name, c.bytes)),
                      ExpectMessage(wxID_OK, log));
        ASSERT_EQ(log->size(), 1u);
        EXPECT_TRUE((*log)[0].message.StartsWith(wxString("\"") + c.name + "\" cannot be"))
            << (*log)[0].message;
        EXPECT_TRUE((*log)[0].message.Contains(c.says)) << (*log)[0].message;
        EXPECT_EQ((*log)[0].caption, "Import an outline");
        EXPECT_EQ(frame->notebook->GetPageCount(), pages);
    }
}

TEST_F(OutlineCommands, ExportWritesTheModelInTheChosenFormat)
{
    wxTEST_DIALOG(SendCommand(frame, ID_IMPORT_OUTLINE), ExpectFile(File("week.opml", kWeek)),
                  wxExpectDismissableModal<ChooseShapeDlg>(wxID_CANCEL));
    VorlentCanvas* canvas = frame->ActiveCanvas();
    // The import left the model modified; without this reset the check after the export could not
    // show that exporting leaves the flag alone.
    canvas->model->modified = false;
    auto seen = filetest::NewFileDialogLog();
    const wxString md = dir + "/week.md";
    wxTEST_DIALOG(SendCommand(frame, ID_EXPORT_OUTLINE), ExpectFile(md, wxID_OK, seen));
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].title, "Export as outline");
    EXPECT_TRUE((*seen)[0].save);
    EXPECT_FALSE(canvas->model->modified);
    Outline outline;
    wxString reason;
    // Reading the file back proves it is valid Markdown with all 4 entries of kWeek.
    ASSERT_TRUE(ReadOutlineFile(md, OutlineFormat::Markdown, outline, reason)) << reason;
    EXPECT_EQ(outline.nodes.size(), 4u);
    // A name without an extension takes the first type's, OPML.
    wxTEST_DIALOG(SendCommand(frame, ID_EXPORT_OUTLINE), ExpectFile(dir + "/plain"));
    EXPECT_TRUE(ReadOutlineFile(dir + "/plain.opml", OutlineFormat::Opml, outline, reason))
        << reason;
}
