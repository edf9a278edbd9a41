// Finding words and moving around a model without the mouse, through the real keyboard and
// pointer (XTest) on a shown main window: the find bar under the canvases, Tab and Alt with the
// arrow keys on the canvas, and the overview beside it.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ModelBuilders.h"
#include "ModelGenerator.h"
#include "PointerTest.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/ModelNavigation.h"
#include "frame/FindBar.h"
#include "frame/OverviewPanel.h"
#include "frame/VorlentFrame.h"
#include "model/UndoSnapshot.h"
#include "system/ConfigStore.h"

using testsupport::Pump;
using testsupport::SendCommand;
using testsupport::WaitFor;

namespace {

class FindAndNavigateTest : public PointerTest {
protected:
    void TearDown() override
    {
        for (int key : {WXK_CONTROL, WXK_SHIFT, WXK_ALT})
            sim.KeyUp(key);
        Pump(20);
        // The next window of the run starts without the overview, as a new user's does.
        if (frame)
            frame->ShowOverview(false);
        std::unique_ptr<wxConfigBase> store(CreateConfigStore());
        store->Write(kOverviewShownKey, false);
        store->Flush();
        PointerTest::TearDown();
    }

    Shape* Box(const wxRect& r, const wxString& text = wxString())
    {
        Shape* s = build::Rectangle(canvas->model.get(), r);
        s->text = text;
        return s;
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        sim.Char(key, modifiers);
        Pump(60);
    }
    void Type(const char* text)
    {
        sim.Text(text);
        Pump(80);
    }
    // The view at rest after whatever glide the last key started.
    void WaitForStillView()
    {
        ASSERT_TRUE(WaitFor([&] { return !canvas->zoomTimer.IsRunning(); }, 3000));
        Pump(30);
    }
    Shape* Selected() const
    {
        return canvas->model->selection.size() == 1 ? canvas->model->selection.front() : nullptr;
    }
    // Opens the bar with its real key and types the word into it.
    void Find(const char* word)
    {
        Key('f', wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(WaitFor([&] { return frame->findBar->IsShown(); }, 2000));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == frame->findBar->field; }, 2000));
        Type(word);
    }
    wxString Count() const { return frame->findBar->countLabel->GetLabel(); }
    wxString Place() const { return frame->findBar->placeLabel->GetLabel(); }
};

} // namespace

TEST_F(FindAndNavigateTest, AWordThreeTimesIsFoundInReadingOrderAndGoesRound)
{
    Model* model = canvas->model.get();
    // In the lists' order the second row comes first; the bar follows the reading order.
    Shape* third = Box(wxRect(100, 400, 120, 60), "apple pie");
    Shape* first = Box(wxRect(100, 100, 120, 60), "Green APPLE");
    Box(wxRect(350, 100, 120, 60), "pear");
    Shape* second = Box(wxRect(600, 100, 120, 60), wxString::FromUTF8("Appl\xC3\xA9"));
    model->modified = false;
    model->undoHistory.Clear();
    const std::unique_ptr<ModelSnapshot> before = ModelSnapshot::Take(*model);

    Find("apple");
    EXPECT_EQ(Count(), "1 of 3");
    EXPECT_EQ(Place(), "text");
    EXPECT_EQ(Selected(), first);
    const struct {
        int key;
        int modifiers;
        Shape* selected;
        const char* count;
    } steps[] = {
        {WXK_RETURN, wxMOD_NONE, second, "2 of 3"}, {WXK_RETURN, wxMOD_NONE, third, "3 of 3"},
        {WXK_RETURN, wxMOD_NONE, first, "1 of 3"},  {WXK_RETURN, wxMOD_SHIFT, third, "3 of 3"},
        {WXK_F3, wxMOD_NONE, first, "1 of 3"},      {WXK_F3, wxMOD_SHIFT, third, "3 of 3"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        Key(step.key, step.modifiers);
        EXPECT_EQ(Selected(), step.selected);
        EXPECT_EQ(Count(), step.count);
    }

    // Escape closes the bar, keeps the last match selected and gives the keys to the canvas.
    Key(WXK_ESCAPE);
    EXPECT_FALSE(frame->findBar->IsShown());
    EXPECT_EQ(Selected(), third);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == canvas; }, 2000));
    // Finding is no edit.
    EXPECT_FALSE(model->modified);
    EXPECT_FALSE(model->undoHistory.CanUndo());
    // Only the selection differs.
    EXPECT_EQ(before->Compare(*model), ModelMatch::SameContent);
}

TEST_F(FindAndNavigateTest, TheBarSaysWhereTheWordWasAndShowsACollapsedClusterForItsMember)
{
    Box(wxRect(100, 100, 120, 60), "plain")->note = "ask the Harbour master";
    Shape* member = Box(wxRect(400, 400, 120, 60), "quay");
    member->URL = "https://example.org/lighthouse";
    Cluster* cluster = build::ClusterAround(canvas->model.get(), {member});
    Find("harbour");
    EXPECT_EQ(Count(), "1 of 1");
    EXPECT_TRUE(Place().Contains("note")) << Place();

    SendCommand(frame, ID_COLLAPSE_ALL);
    Pump(30);
    ASSERT_FALSE(member->IsVisible);
    frame->findBar->field->SetFocus();
    Pump(30);
    frame->findBar->field->SelectAll();
    Type("lighthouse");
    EXPECT_EQ(Count(), "1 of 1");
    EXPECT_TRUE(Place().Contains("link")) << Place();
    EXPECT_TRUE(Place().Contains("collapsed cluster")) << Place();
    EXPECT_EQ(Selected(), cluster);
}

TEST_F(FindAndNavigateTest, NoMatchShowsTheErrorLookAndMovesNothing)
{
    Shape* a = Box(wxRect(100, 100, 120, 60), "alpha");
    canvas->model->Select(a);
    const wxPoint origin = canvas->GetViewOrigin();
    const double zoom = canvas->view.zoom;
    Find("alpx");
    EXPECT_TRUE(frame->findBar->ShowsNoMatch());
    EXPECT_EQ(canvas->model->selection, std::vector<Shape*>{a});
    Key(WXK_RETURN);
    EXPECT_FALSE(canvas->zoomTimer.IsRunning());
    EXPECT_EQ(canvas->GetViewOrigin(), origin);
    EXPECT_EQ(canvas->view.zoom, zoom);
    // Back to a word that is there: the field looks normal again.
    Key(WXK_BACK);
    EXPECT_FALSE(frame->findBar->ShowsNoMatch());
    EXPECT_EQ(Count(), "1 of 1");
}

TEST_F(FindAndNavigateTest, AMatchFarOutsideTheViewIsCentredAfterEnter)
{
    Box(wxRect(100, 100, 120, 60), "lantern");
    Shape* far = Box(wxRect(5200, 4300, 120, 60), "red lantern");
    // Room beyond it, so that the view can centre it.
    Box(wxRect(9000, 8000, 120, 60), "end");
    canvas->UpdateVirtualSize();
    Pump(30);
    ASSERT_FALSE(canvas->VisibleModelRect().Intersects(far->rect));
    const double zoom = canvas->view.zoom;

    Find("lantern");
    EXPECT_EQ(Count(), "1 of 2");
    Key(WXK_RETURN);
    EXPECT_EQ(Selected(), far);
    ASSERT_NO_FATAL_FAILURE(WaitForStillView());
    const wxSize client = canvas->GetClientSize();
    const wxPoint centre = canvas->ToDevice(
        wxPoint(far->rect.x + far->rect.width / 2, far->rect.y + far->rect.height / 2));
    EXPECT_NEAR(centre.x, client.x / 2, 3);
    EXPECT_NEAR(centre.y, client.y / 2, 3);
    // It fitted at the zoom shown: no zooming out.
    EXPECT_DOUBLE_EQ(canvas->view.zoom, zoom);
}

TEST_F(FindAndNavigateTest, TabVisitsEveryShapeOnceInReadingOrder)
{
    Model* model = canvas->model.get();
    Box(wxRect(500, 300, 100, 60), "d");
    Box(wxRect(100, 100, 100, 60), "a");
    Box(wxRect(300, 110, 100, 60), "b");
    Shape* m1 = Box(wxRect(150, 420, 80, 50), "m1");
    Shape* m2 = Box(wxRect(300, 430, 80, 50), "m2");
    build::ClusterAround(model, {m1, m2});
    Box(wxRect(650, 90, 100, 60), "c");
    model->AddElement(ElementKind::Line, wxPoint(50, 50));
    const std::vector<Shape*> order = ReadingOrder(*model);
    ASSERT_EQ(order.size(), 7u);
    model->modified = false;
    canvas->SetFocus();
    Pump(30);

    std::vector<Shape*> visited;
    for (size_t i = 0; i < order.size(); ++i) {
        Key(WXK_TAB);
        visited.push_back(Selected());
    }
    EXPECT_EQ(visited, order);
    // The keys stayed with the canvas all along, and round it goes.
    EXPECT_EQ(wxWindow::FindFocus(), canvas);
    Key(WXK_TAB);
    EXPECT_EQ(Selected(), order.front());
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(Selected(), order.back());
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(Selected(), order[order.size() - 2]);
    EXPECT_FALSE(model->modified);
}

TEST_F(FindAndNavigateTest, AltArrowsGoToTheNearestShapeThatWayAndTheViewFollows)
{
    Shape* centre = Box(wxRect(300, 300, 100, 60), "centre");
    Shape* right = Box(wxRect(600, 310, 100, 60), "right");
    Shape* below = Box(wxRect(290, 600, 100, 60), "below");
    Shape* farRight = Box(wxRect(6000, 320, 100, 60), "far right");
    Box(wxRect(9000, 6000, 100, 60), "end");
    canvas->UpdateVirtualSize();
    canvas->model->Select(centre);
    canvas->model->modified = false;
    canvas->SetFocus();
    Pump(30);
    const wxPoint centreAt = centre->rect.GetPosition();

    Key(WXK_RIGHT, wxMOD_ALT);
    EXPECT_EQ(Selected(), right);
    // Not moved: Alt and an arrow key go to a shape, the plain arrow keys move it.
    EXPECT_EQ(centre->rect.GetPosition(), centreAt);
    Key(WXK_LEFT, wxMOD_ALT);
    EXPECT_EQ(Selected(), centre);
    Key(WXK_DOWN, wxMOD_ALT);
    EXPECT_EQ(Selected(), below);
    Key(WXK_UP, wxMOD_ALT);
    Key(WXK_RIGHT, wxMOD_ALT);
    Key(WXK_RIGHT, wxMOD_ALT);
    EXPECT_EQ(Selected(), farRight);
    ASSERT_NO_FATAL_FAILURE(WaitForStillView());
    EXPECT_TRUE(canvas->VisibleModelRect().Contains(farRight->rect));
    EXPECT_FALSE(canvas->model->modified);
}

TEST_F(FindAndNavigateTest, TheOverviewIsRememberedAndAClickInItsCornerShowsThatCorner)
{
    Shape* topLeft = Box(wxRect(100, 100, 120, 60), "first");
    Shape* bottomRight = Box(wxRect(8000, 6000, 120, 60), "last");
    for (int i = 1; i < 10; ++i)
        Box(wxRect(800 * i, 600 * i, 120, 60), "step");
    canvas->UpdateVirtualSize();
    ASSERT_FALSE(frame->overview->IsShown());
    SendCommand(frame, ID_OVERVIEW);
    OverviewPanel* overview = frame->overview;
    ASSERT_TRUE(WaitFor([&] { return overview->IsShownOnScreen(); }, 2000));
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(ID_OVERVIEW)->IsChecked());
    {
        std::unique_ptr<wxConfigBase> store(CreateConfigStore());
        EXPECT_TRUE(store->ReadBool(kOverviewShownKey, false));
    }
    ASSERT_TRUE(WaitFor([&] { return overview->PictureReady(); }));

    // A click at the model's bottom-right corner as the overview draws it.
    const wxPoint corner = overview->PictureLayout().ToPicture(bottomRight->rect.GetBottomRight());
    sim.MouseMove(overview->ClientToScreen(corner));
    Pump(40);
    sim.MouseClick();
    Pump(60);
    EXPECT_TRUE(canvas->VisibleModelRect().Contains(bottomRight->rect));
    EXPECT_TRUE(WaitFor([&] {
        return overview->ViewRectangle().Contains(
            overview->PictureLayout().ToPicture(bottomRight->rect));
    }));
    // A drag to the top-left corner brings the view along.
    const wxPoint start = overview->PictureLayout().ToPicture(topLeft->rect.GetTopLeft());
    testsupport::WaitOutDoubleClick();
    sim.MouseDown();
    Pump(40);
    for (int i = 1; i <= 4; ++i) {
        sim.MouseMove(overview->ClientToScreen(corner + (start - corner) * i / 4));
        Pump(40);
    }
    sim.MouseUp();
    Pump(60);
    EXPECT_TRUE(canvas->VisibleModelRect().Contains(topLeft->rect));

    // Following the view draws no new picture of the model; an edit does.
    const int drawings = overview->pictureDrawings;
    canvas->ScrollToOrigin(wxPoint(300, 200));
    Pump(60);
    EXPECT_EQ(overview->pictureDrawings, drawings);
    EXPECT_TRUE(WaitFor([&] {
        return overview->ViewRectangle() ==
               overview->PictureLayout().ToPicture(canvas->VisibleModelRect());
    }));
    bottomRight->MoveBy(wxPoint(-300, 0));
    canvas->Refresh();
    EXPECT_TRUE(WaitFor([&] { return overview->pictureDrawings > drawings; }));

    // Turned off, and a new window starts without it, as the store now says.
    SendCommand(frame, ID_OVERVIEW);
    Pump(30);
    EXPECT_FALSE(overview->IsShown());
    SendCommand(frame, ID_OVERVIEW);
    auto* next = new VorlentFrame(frame->environment);
    EXPECT_TRUE(next->overviewShown);
    EXPECT_TRUE(next->overview->IsShown());
    next->Destroy();
    Pump(30);
    SendCommand(frame, ID_OVERVIEW);
}

// What a user sees with both open: the bar with its match under the canvas and the overview
// beside it, its view rectangle drawn over the model. VORLENT_TEST_SHOTS=folder keeps the
// screen as a picture, to look at.
TEST_F(FindAndNavigateTest, TheBarWithAMatchAndTheOverviewShowOnScreen)
{
    GenerateModel(canvas->model.get(), 400);
    canvas->UpdateVirtualSize();
    SendCommand(frame, ID_OVERVIEW);
    Find("vision budget");
    Key(WXK_RETURN);
    Key(WXK_RETURN);
    ASSERT_NO_FATAL_FAILURE(WaitForStillView());
    EXPECT_TRUE(Count().StartsWith("3 of ")) << Count();
    ASSERT_NE(Selected(), nullptr);
    EXPECT_TRUE(canvas->VisibleModelRect().Contains(Selected()->rect));
    OverviewPanel* overview = frame->overview;
    ASSERT_TRUE(WaitFor([&] { return overview->PictureReady(); }));
    ASSERT_TRUE(WaitFor([&] {
        return overview->ViewRectangle() ==
               overview->PictureLayout().ToPicture(canvas->VisibleModelRect());
    }));
    overview->Refresh();
    frame->Update();
    Pump(100);

    const wxRect shown = frame->GetScreenRect();
    wxBitmap bitmap(shown.GetSize(), 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, shown.width, shown.height, &screen, shown.x, shown.y);
    }
    const wxImage image = bitmap.ConvertToImage();
    if (const char* folder = std::getenv("VORLENT_TEST_SHOTS"))
        image.SaveFile(wxString(folder) + "/find-and-overview.png", wxBITMAP_TYPE_PNG);
    // The view's rectangle in the overview, in its own blue, where the panel says it is.
    const wxRect view = overview->ViewRectangle();
    const wxRect panel(overview->GetClientSize());
    wxPoint onEdge(-1, -1);
    for (const wxPoint p : {wxPoint(view.x + view.width / 2, view.y + 1),
                            wxPoint(view.x + view.width / 2, view.GetBottom()),
                            wxPoint(view.x + 1, view.y + view.height / 2),
                            wxPoint(view.GetRight(), view.y + view.height / 2)})
        if (panel.Contains(p)) {
            onEdge = p;
            break;
        }
    ASSERT_NE(onEdge, wxPoint(-1, -1));
    const wxPoint edge = overview->ClientToScreen(onEdge) - shown.GetPosition();
    // The pen is two pixels wide and smoothed: the bluest pixel across the edge.
    int bluest = 255;
    for (int d = -2; d <= 2; ++d) {
        const wxPoint p =
            edge + (onEdge.y == view.y + 1 || onEdge.y == view.GetBottom() ? wxPoint(0, d)
                                                                           : wxPoint(d, 0));
        const wxColour c = testsupport::Pixel(image, p.x, p.y);
        if (c.Blue() > 150)
            bluest = std::min(bluest, int(c.Red()));
    }
    EXPECT_LT(bluest, 100) << edge.x << "," << edge.y;
}
