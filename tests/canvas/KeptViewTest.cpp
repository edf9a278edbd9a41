// A repaint of the very same view of the very same model is a copy of the window's last
// picture; anything else that shows is drawn anew. What the screen shows is checked against
// the picture drawn with nothing kept.
#include <functional>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "ModelGenerator.h"
#include "TestSupport.h"
#include "canvas/KeptView.h"
#include "canvas/VorlentCanvas.h"
#include "model/ModelEdit.h"
#include "shapes/Shape.h"

namespace {

class KeptViewTest : public CanvasOnHost {
protected:
    KeptViewTest() : CanvasOnHost(wxSize(900, 700), true) {}

    void SetUp() override
    {
        CanvasOnHost::SetUp();
        canvas->SetSize(host->GetClientSize());
        canvas->SetVirtualSize(12000, 12000);
        GenerateModel(canvas->model.get(), 300);
        canvas->Refresh();
        // The free titles take their sizes in the first paints; the view settles after them.
        for (int i = 0; i < 3; ++i)
            Repaint();
    }

    // The whole canvas repainted for the same view, as when it is uncovered.
    wxImage Repaint()
    {
        canvas->RefreshView();
        return testsupport::GrabClient(canvas);
    }

    // Shows cover over the canvas, then takes it away, until the display has drawn both.
    static void CoverAWhile(wxFrame* cover)
    {
        cover->Show();
        ASSERT_TRUE(testsupport::WaitFor([&] { return cover->IsShownOnScreen(); }));
        testsupport::Pump(100);
        cover->Destroy();
        ASSERT_TRUE(testsupport::WaitFor([&] { return !wxTopLevelWindows.Find(cover); }));
        testsupport::Pump(100);
    }

    // The picture drawn with nothing kept, the kept one left as it was.
    wxImage Drawn()
    {
        canvas->keepViews = false;
        const wxImage drawn = Repaint();
        canvas->keepViews = true;
        return drawn;
    }
};

} // namespace

TEST_F(KeptViewTest, ARepaintOfTheSameViewCopiesTheLastPicture)
{
    const wxImage first = Repaint();
    const unsigned long laid = KeptView::Laid();
    canvas->RefreshView();
    canvas->Update();
    EXPECT_EQ(KeptView::Laid(), laid + 1);
    const wxImage again = testsupport::GrabClient(canvas);
    EXPECT_TRUE(testsupport::SameCanvasPixels(again, first));
    EXPECT_TRUE(testsupport::SameCanvasPixels(again, Drawn()));
    // Shapes and arrows are on it: the copy is not of an empty window.
    EXPECT_GT(first.ConvertToGreyscale().GetData()[0], 0);
}

TEST_F(KeptViewTest, EveryChangeThatShowsIsDrawnAnew)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    Model& model = *canvas->model;
    const Case cases[] = {
        {"a shape moved",
         [&] {
             ModelEdit edit(model);
             model.shapes.front()->MoveBy(wxPoint(30, 20));
         }},
        {"a shape selected",
         [&] {
             model.Select(model.shapes.front());
             canvas->Refresh();
         }},
        {"a text changed without an edit",
         [&] {
             model.shapes.front()->text = "another text";
             model.Changed();
         }},
        {"numbers shown",
         [&] {
             canvas->view.showNumbers = !canvas->view.showNumbers;
             canvas->Refresh();
         }},
        {"zoomed",
         [&] {
             canvas->view.zoom = 0.3;
             canvas->SetScale(0.3, 0.3);
             canvas->RefreshView();
         }},
        {"scrolled", [&] { canvas->ScrollToOrigin(wxPoint(160, 320)); }},
        {"another background",
         [&] {
             canvas->SetBackgroundColour(wxColour(250, 240, 200));
             canvas->RefreshView();
         }},
        {"details of far views off",
         [&] {
             canvas->paintLevelOfDetail = false;
             canvas->RefreshView();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxImage before = Repaint();
        c.change();
        unsigned long laid = KeptView::Laid();
        canvas->Update();
        EXPECT_EQ(KeptView::Laid(), laid) << "the first paint after the change drew";
        const wxImage after = testsupport::GrabClient(canvas);
        EXPECT_FALSE(testsupport::SameCanvasPixels(after, before));
        EXPECT_TRUE(testsupport::SameCanvasPixels(after, Drawn()));
        // Once the free titles shown anew have their sizes, the new picture is kept in turn.
        laid = KeptView::Laid();
        wxImage again;
        for (int paint = 0; paint < 4 && KeptView::Laid() == laid; ++paint)
            again = Repaint();
        EXPECT_GT(KeptView::Laid(), laid);
        EXPECT_TRUE(testsupport::SameCanvasPixels(again, after));
    }
}

TEST_F(KeptViewTest, AnUncoveredPartIsCopiedBack)
{
    const wxImage before = Repaint();
    const unsigned long laid = KeptView::Laid();
    // A window over the middle of the canvas, gone again: the display asks for that part.
    const wxRect onScreen = canvas->GetScreenRect();
    auto* cover =
        new wxFrame(nullptr, wxID_ANY, "cover", onScreen.GetPosition() + wxPoint(100, 100),
                    wxSize(300, 200), wxFRAME_NO_TASKBAR | wxBORDER_NONE | wxSTAY_ON_TOP);
    cover->SetBackgroundColour(*wxBLACK);
    ASSERT_NO_FATAL_FAILURE(CoverAWhile(cover));
    const wxImage uncovered = testsupport::GrabClient(canvas);
    EXPECT_GT(KeptView::Laid(), laid);
    EXPECT_TRUE(testsupport::SameCanvasPixels(uncovered, before));
}

TEST_F(KeptViewTest, APreviewUnderTheElementsIsNeverCopiedOver)
{
    Repaint();
    canvas->rubberBand = true;
    canvas->downPoint = wxPoint(50, 50);
    canvas->lastPoint = wxPoint(400, 300);
    const unsigned long laid = KeptView::Laid();
    const wxImage banded = Repaint();
    EXPECT_EQ(KeptView::Laid(), laid) << "every paint during the drag drew";
    canvas->rubberBand = false;
    const wxImage plain = Repaint();
    EXPECT_FALSE(testsupport::SameCanvasPixels(banded, plain)) << "the band showed, and went";
    EXPECT_TRUE(testsupport::SameCanvasPixels(plain, Drawn()));
}

// In the main window the canvas is one part of a picture of the whole window, below the ribbon:
// its picture is kept and laid back where the canvas is.
class KeptViewInFrameTest : public FrameTest {};

TEST_F(KeptViewInFrameTest, TheCanvasPictureIsKeptWhereTheCanvasIs)
{
    VorlentCanvas* canvas = nullptr;
    ASSERT_NO_FATAL_FAILURE(FocusActiveCanvas(canvas));
    ASSERT_GT(canvas->GetPosition().y + canvas->GetParent()->GetPosition().y, 0);
    GenerateModel(canvas->model.get(), 200);
    canvas->Refresh();
    for (int i = 0; i < 3; ++i) {
        canvas->RefreshView();
        testsupport::GrabClient(canvas);
    }
    const unsigned long laid = KeptView::Laid();
    canvas->RefreshView();
    canvas->Update();
    ASSERT_EQ(KeptView::Laid(), laid + 1);
    const wxImage copied = testsupport::GrabClient(canvas);
    canvas->keepViews = false;
    canvas->RefreshView();
    const wxImage drawn = testsupport::GrabClient(canvas);
    canvas->keepViews = true;
    EXPECT_TRUE(testsupport::SameCanvasPixels(copied, drawn));
}

TEST_F(KeptViewTest, APartDrawnAloneIsNotKeptAsTheWhole)
{
    Repaint();
    // The view zooms in, with no repaint asked for yet, and a window over part of the canvas
    // goes: that part alone is drawn, for the new view. (Zoomed in, no free title is shown for
    // the first time, which would keep the paint from being kept anyway.)
    canvas->view.zoom = 1.5;
    canvas->SetScale(1.5, 1.5);
    const wxRect onScreen = canvas->GetScreenRect();
    auto* cover =
        new wxFrame(nullptr, wxID_ANY, "cover", onScreen.GetPosition() + wxPoint(100, 100),
                    wxSize(300, 200), wxFRAME_NO_TASKBAR | wxBORDER_NONE | wxSTAY_ON_TOP);
    ASSERT_NO_FATAL_FAILURE(CoverAWhile(cover));
    // Whatever paints follow, the whole view shows as drawn.
    const wxImage whole = Repaint();
    EXPECT_TRUE(testsupport::SameCanvasPixels(whole, Drawn()));
}

TEST_F(KeptViewTest, APaintOfTheScrollBarStripsAloneIsNotKept)
{
    Repaint();
    // A strip down the right and one along the bottom, as the overlay scroll bars fade in and
    // out: their box is the whole canvas, what is repainted the strips alone.
    const wxSize size = canvas->GetClientSize();
    canvas->RefreshRect(wxRect(size.x - 16, 0, 16, size.y));
    canvas->RefreshRect(wxRect(0, size.y - 16, size.x, 16));
    canvas->Update();
    const wxImage whole = Repaint();
    EXPECT_TRUE(testsupport::SameCanvasPixels(whole, Drawn()));
}
