// Print and Print preview: one page showing the part of the model the canvas shows, fitted to
// the whole sheet; the print dialog's settings; the preview window's size; and the messages
// for a model with nothing to print.
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/generic/printps.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/testing.h>

#include "FileTestSupport.h"
#include "TestSupport.h"
#include "app/VorlentApp.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "frame/MyPrintout.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

using filetest::ExpectMessage;
using testsupport::Pixel;
using testsupport::Pump;
using testsupport::SendCommand;

namespace {

Shape* AddBox(VorlentCanvas* canvas, const wxRect& rect, const wxColour& colour)
{
    Shape* s = canvas->model->AddRectangle(rect.GetPosition(), 0);
    s->rect = rect;
    s->fillColor = colour;
    s->text.clear();
    return s;
}

// The printed page of the canvas on a white sheet of the given size in pixels, as the printing
// framework sets a printout up for a printer whose page is the whole sheet.
wxImage PrintedPage(VorlentCanvas* canvas, const wxSize& sheet, int page = 1,
                    bool* printed = nullptr)
{
    wxBitmap bitmap(sheet, 24);
    bool ok = false;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxCYAN_BRUSH);
        dc.Clear();
        MyPrintout printout("test");
        printout.canvas = canvas;
        printout.SetDC(&dc);
        printout.SetPageSizePixels(sheet.x, sheet.y);
        printout.SetPaperRectPixels(wxRect(sheet));
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        ok = printout.OnPrintPage(page);
    }
    if (printed)
        *printed = ok;
    return bitmap.ConvertToImage();
}

// Expects the print dialog of the printing framework, records its settings and answers.
class ExpectPrintDialog : public wxExpectModalBase<wxPrintDialogBase, ExpectPrintDialog> {
public:
    ExpectPrintDialog(int reply, wxPrintDialogData* seen) : answer(reply), log(seen) {}

protected:
    int OnInvoked(wxPrintDialogBase* dlg) const override
    {
        *log = dlg->GetPrintDialogData();
        return answer;
    }

private:
    int answer;
    wxPrintDialogData* log;
};

class PrintTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        canvas = frame->ActiveCanvas();
        ASSERT_TRUE(canvas);
    }

    // Zoom and scroll of our own, and the part of the model they show.
    wxRect View(double zoom, int scrollX, int scrollY)
    {
        canvas->view.zoom = zoom;
        canvas->Scroll(scrollX, scrollY);
        Pump(20);
        return VisibleModelPart(*canvas);
    }

    VorlentCanvas* canvas = nullptr;
};

} // namespace

TEST(PreviewSizeTest, LargeCanvasesAreScaledDownToFitAThousandByEightHundred)
{
    const struct {
        wxSize canvas, window;
    } cases[] = {
        {{2000, 800}, {1000, 400}}, {{900, 700}, {900, 700}},  {{1000, 800}, {1000, 800}},
        {{1200, 600}, {1000, 500}}, {{800, 1600}, {400, 800}}, {{3000, 2400}, {1000, 800}},
        {{1001, 10}, {1000, 9}},    {{1500, 0}, {1000, 0}},    {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewWindowSize(c.canvas), c.window) << c.canvas.x << " x " << c.canvas.y;
}

TEST(PreviewSizeTest, NeverTooSmallForThePageNorLargerThanTheScreen)
{
    // An A4 page across, as a preview at 70 % shows it on a screen of 96 dots to the inch.
    const wxSize page(786, 555);
    const wxSize screen(1600, 1200);
    const struct {
        wxSize canvas, window;
    } cases[] = {
        {{0, 0}, {866, 675}},       {{200, 100}, {866, 675}},    {{900, 700}, {900, 700}},
        {{2000, 800}, {1000, 675}}, {{3000, 2400}, {1000, 800}}, {{1001, 10}, {1000, 675}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewWindowSize(c.canvas, page, screen), c.window)
            << c.canvas.x << " x " << c.canvas.y;
    // A small screen bounds it all.
    EXPECT_EQ(PreviewWindowSize(wxSize(0, 0), page, wxSize(800, 600)), wxSize(800, 600));
}

TEST(PrintDialogDataTest, BuiltFromThePrintSettings)
{
    wxPrintData settings;
    settings.SetOrientation(wxLANDSCAPE);
    settings.SetPaperId(wxPAPER_A4);
    settings.SetNoCopies(7);
    wxPrintDialogData data = PrintDialogDataFor(&settings);
    EXPECT_EQ(data.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(data.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(data.GetMinPage(), 1);
    EXPECT_EQ(data.GetMaxPage(), 10);
    EXPECT_EQ(data.GetNoCopies(), 1);
    EXPECT_TRUE(data.GetCollate());
    EXPECT_FALSE(data.GetPrintToFile());
    EXPECT_TRUE(data.GetSelection());
}

TEST_F(PrintTest, VisiblePartFollowsZoomAndScroll)
{
    const wxSize client = canvas->GetClientSize();
    int px = 0, py = 0;
    canvas->GetScrollPixelsPerUnit(&px, &py);
    EXPECT_EQ(View(1.0, 0, 0), wxRect(wxPoint(0, 0), client));
    // Zoomed to 2 the window holds half its size in model units.
    EXPECT_EQ(View(2.0, 0, 0), wxRect(0, 0, client.x / 2, client.y / 2));
    EXPECT_EQ(View(2.0, 10, 4), wxRect(10 * px / 2, 4 * py / 2, client.x / 2, client.y / 2));
    EXPECT_EQ(View(0.5, 3, 0), wxRect(3 * px * 2, 0, client.x * 2, client.y * 2));
}

// Zooming about a point keeps the view to the pixel, between whole scroll units: the printed
// part starts where the window's view starts.
TEST_F(PrintTest, VisiblePartStartsWhereTheWindowsViewStarts)
{
    AddBox(canvas, wxRect(3000, 2000, 80, 60), *wxRED);
    canvas->UpdateVirtualSize();
    for (const wxPoint& about : {wxPoint(137, 91), wxPoint(411, 263), wxPoint(53, 300)}) {
        canvas->ZoomIn(about);
        const wxRect part = VisibleModelPart(*canvas);
        const wxPoint viewStart = canvas->ToLogical(wxPoint(0, 0));
        EXPECT_LE(std::abs(part.x - viewStart.x), 1) << canvas->view.zoom;
        EXPECT_LE(std::abs(part.y - viewStart.y), 1) << canvas->view.zoom;
    }
}

TEST_F(PrintTest, PageShowsTheVisiblePartFittedToTheWholeSheet)
{
    const wxRect view = View(2.0, 6, 4);
    // Inside the view near its top-left and its bottom-right corners, one beyond its right edge
    // and an arrow from the first to that one.
    Shape* topLeft = AddBox(canvas, wxRect(view.x + 10, view.y + 10, 40, 30), *wxRED);
    Shape* bottomRight =
        AddBox(canvas, wxRect(view.GetRight() - 50, view.GetBottom() - 40, 40, 30), *wxGREEN);
    Shape* beyond = AddBox(canvas, wxRect(view.GetRight() + 60, view.y + 10, 40, 30), *wxBLUE);
    auto* arrow = new Arrow(topLeft, beyond, 1);
    arrow->model = canvas->model.get();
    canvas->model->arrows.push_back(arrow);
    canvas->model->Select(topLeft);

    // A sheet wider than the view: the view fills its height and leaves a band on the right.
    const int sheetHeight = 600;
    const double scale = double(sheetHeight) / view.height;
    const wxSize sheet(int(view.width * scale * 1.6), sheetHeight);
    bool printed = false;
    const wxImage page = PrintedPage(canvas, sheet, 1, &printed);
    ASSERT_TRUE(printed);
    auto onPaper = [&](const wxPoint& model) {
        return wxPoint(int((model.x - view.x) * scale), int((model.y - view.y) * scale));
    };
    // The page is cleared white, the shapes drawn with their plain fill at the fitted place.
    EXPECT_EQ(Pixel(page, 2, sheetHeight / 2), *wxWHITE);
    const wxPoint a = onPaper(topLeft->GetCentre());
    EXPECT_EQ(Pixel(page, a.x, a.y), *wxRED);
    // The corner of the view reaches the bottom of the sheet: no margin shrinks the drawing.
    const wxPoint b = onPaper(bottomRight->GetCentre());
    ASSERT_LT(b.y, sheetHeight);
    EXPECT_GT(b.y, sheetHeight * 8 / 10);
    EXPECT_EQ(Pixel(page, b.x, b.y), *wxGREEN);
    // The shape beyond the view is not printed, though the sheet has room for it; the arrow
    // that leads to it is, up to it.
    const wxPoint c = onPaper(beyond->GetCentre());
    ASSERT_LT(c.x, sheet.x);
    EXPECT_EQ(Pixel(page, c.x, c.y), *wxWHITE);
    const wxPoint tail = arrow->tailPt;
    const wxPoint head = arrow->headPt;
    ASSERT_GT(head.x, view.GetRight() + 20);
    const int x = view.GetRight() + 20;
    const wxPoint line =
        onPaper(wxPoint(x, tail.y + (head.y - tail.y) * (x - tail.x) / (head.x - tail.x)));
    int darkest = 255;
    for (int dy = -6; dy <= 6; ++dy)
        darkest = std::min<int>(darkest, Pixel(page, line.x, line.y + dy).Red());
    EXPECT_LT(darkest, 100);
    // A selected shape prints as an unselected one: a black outline, not the red mark.
    EXPECT_EQ(Pixel(page, a.x, onPaper(topLeft->rect.GetTopLeft()).y), *wxBLACK);

    // One page only.
    MyPrintout printout("x");
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(wxRect(minPage, maxPage, from, to), wxRect(1, 1, 1, 1));
    PrintedPage(canvas, sheet, 2, &printed);
    EXPECT_FALSE(printed);
}

TEST_F(PrintTest, CollapsedClusterPrintsWithoutItsHiddenMembers)
{
    const wxRect view = View(1.0, 0, 0);
    Shape* member = AddBox(canvas, wxRect(200, 200, 80, 60), *wxRED);
    auto* cluster = new Cluster(wxPoint(100, 100), 3);
    cluster->model = canvas->model.get();
    cluster->InitDefaults();
    cluster->fillColor = *wxBLUE;
    cluster->text.clear();
    cluster->rect = wxRect(100, 100, 300, 300);
    RemoveFrom(canvas->model->shapes, member);
    cluster->AddMember(member);
    canvas->model->clusters.push_back(cluster);
    const wxSize sheet(view.width, view.height);
    EXPECT_EQ(Pixel(PrintedPage(canvas, sheet), 240, 230), *wxRED);

    SendCommand(frame, ID_COLLAPSE_ALL);
    ASSERT_FALSE(cluster->IsExpanded);
    ASSERT_TRUE(cluster->rect.Contains(240, 230));
    EXPECT_EQ(Pixel(PrintedPage(canvas, sheet), 240, 230), *wxBLUE);
}

TEST_F(PrintTest, PrintCommandShowsThePrintDialogWithItsSettings)
{
    AddBox(canvas, wxRect(100, 100, 80, 60), *wxRED);
    wxPrintDialogData seen;
    wxTEST_DIALOG(SendCommand(frame, ID_PRINT), ExpectPrintDialog(wxID_CANCEL, &seen));
    // The framework puts the printout's own page range in before it asks.
    EXPECT_EQ(seen.GetMinPage(), 1);
    EXPECT_EQ(seen.GetMaxPage(), 1);
    EXPECT_EQ(seen.GetNoCopies(), 1);
    EXPECT_TRUE(seen.GetCollate());
    EXPECT_FALSE(seen.GetPrintToFile());
    EXPECT_TRUE(seen.GetSelection());
    EXPECT_EQ(seen.GetPrintData().GetOrientation(),
              GetVorlentApp()->environment.Print().printData.GetOrientation());
}

TEST_F(PrintTest, PostScriptPrinterWritesOnePageWhateverTheRange)
{
    AddBox(canvas, wxRect(100, 100, 80, 60), *wxRED)->text = "printed idea";
    const wxString dir = filetest::FreshFolder();
    const struct {
        bool allPages;
        int from, to;
    } ranges[] = {{true, 1, 10}, {false, 1, 5}, {false, 1, 1}};
    int n = 0;
    for (const auto& r : ranges) {
        wxPrintDialogData data =
            PrintDialogDataFor(&GetVorlentApp()->environment.Print().printData);
        data.SetSelection(false);
        data.SetAllPages(r.allPages);
        data.SetFromPage(r.from);
        data.SetToPage(r.to);
        const wxString path = wxString::Format("%s/page%d.ps", dir, ++n);
        data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
        data.GetPrintData().SetFilename(path);
        MyPrintout printout("Vorlent Model Print");
        printout.canvas = canvas;
        wxPostScriptPrinter printer(&data);
        ASSERT_TRUE(printer.Print(frame, &printout, false)) << path;
        const std::string ps = filetest::ReadBytes(path);
        size_t pages = 0;
        for (size_t at = ps.find("%%Page: "); at != std::string::npos;
             at = ps.find("%%Page: ", at + 1))
            ++pages;
        EXPECT_EQ(pages, 1u) << r.from << "-" << r.to;
        // The page holds the model: the shape's text is printed as text.
        EXPECT_NE(ps.find("printed"), std::string::npos);
    }
}

TEST_F(PrintTest, EmptyModelHasNothingToPrintOrPreview)
{
    const struct {
        int id;
        const char* message;
    } cases[] = {{ID_PRINT, "Nothing to print !"}, {ID_PRINT_PREVIEW, "Nothing to preview !"}};
    for (const auto& c : cases) {
        auto seen = filetest::NewMessageLog();
        wxTEST_DIALOG(SendCommand(frame, c.id), ExpectMessage(wxID_OK, seen));
        ASSERT_EQ(seen->size(), 1u);
        EXPECT_EQ((*seen)[0].message, c.message);
        EXPECT_EQ((*seen)[0].caption, "Error");
        EXPECT_TRUE((*seen)[0].style & wxICON_ERROR);
    }
}

TEST_F(PrintTest, PreviewWindowTakesTheCanvasSizeAndItsTitles)
{
    AddBox(canvas, wxRect(100, 100, 80, 60), *wxRED);
    // A canvas of 900 x 700: the frame is sized around it.
    const wxSize around = frame->GetClientSize() - canvas->GetClientSize();
    frame->SetClientSize(around + wxSize(900, 700));
    ASSERT_TRUE(testsupport::WaitFor([&] { return canvas->GetClientSize() == wxSize(900, 700); }))
        << canvas->GetClientSize().x << " x " << canvas->GetClientSize().y;

    SendCommand(frame, ID_PRINT_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* p = dynamic_cast<wxPreviewFrame*>(w))
            preview = p;
    ASSERT_TRUE(preview);
    Pump(100);
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    EXPECT_EQ(preview->GetName(), "frame");
    EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(preview->GetClientSize(), wxSize(900, 700));
    EXPECT_EQ(preview->GetMinSize(), wxSize(900, 700));
    wxPrintPreviewBase* shown = nullptr;
    for (wxWindow* child : preview->GetChildren())
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
            shown = bar->GetPrintPreview();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetPrintout()->GetTitle(), "print preview");
    EXPECT_EQ(shown->GetPrintoutForPrinting()->GetTitle(), "Printing Vorlent model");
    preview->Close(true);
    Pump(50);
    // The main window takes input again.
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(PrintTest, APrinterErrorIsReportedAndACancelIsNot)
{
    AddBox(canvas, wxRect(100, 100, 80, 60), *wxRED);
    wxPrintDialogData seen;
    // The print dialog ending in an error (the toolkit's answer No) leaves the printer in error.
    auto log = filetest::NewMessageLog();
    wxTEST_DIALOG(SendCommand(frame, ID_PRINT), ExpectPrintDialog(wxID_NO, &seen),
                  ExpectMessage(wxID_OK, log));
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ((*log)[0].message, "Erreur d'impression");
    EXPECT_EQ((*log)[0].caption, "Erreur");
    EXPECT_TRUE((*log)[0].style & wxICON_ERROR);
    // A cancelled dialog ends silently (any message box would fail the test).
    wxTEST_DIALOG(SendCommand(frame, ID_PRINT), ExpectPrintDialog(wxID_CANCEL, &seen));
}

TEST_F(PrintTest, APrintoutWhoseTabWasClosedPrintsNothing)
{
    frame->OnNewCommand();
    VorlentCanvas* other = frame->ActiveCanvas();
    ASSERT_NE(other, canvas);
    AddBox(other, wxRect(100, 100, 80, 60), *wxRED);
    MyPrintout printout("x");
    printout.canvas = other;
    other->model->modified = false;
    ASSERT_TRUE(frame->notebook->DeletePage(frame->notebook->GetPageIndex(other)));
    Pump(20);
    EXPECT_FALSE(printout.canvas);
    wxBitmap bitmap(200, 100, 24);
    wxMemoryDC dc(bitmap);
    printout.SetDC(&dc);
    printout.SetPageSizePixels(200, 100);
    printout.SetPaperRectPixels(wxRect(0, 0, 200, 100));
    EXPECT_FALSE(printout.OnPrintPage(1));
}
