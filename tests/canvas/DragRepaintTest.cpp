// Each step of a drag repaints only where the moved elements, their arrows and their cluster
// were and are: what the window shows must be, pixel for pixel, the view drawn whole. The
// pointer's events are sent to the canvas itself: the real pointer moving over the window
// makes the toolkit fade its scroll bars in, repainting the whole canvas meanwhile, which
// would hide a part left unpainted.
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "ModelBuilders.h"
#include "ModelGenerator.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "model/Model.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Shape.h"

namespace {

class DragRepaintTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(FocusActiveCanvas(canvas));
        GenerateModel(canvas->model.get(), 300);
        canvas->SetMode(ID_TOOL_SELECTION);
        canvas->Refresh();
    }

    // The view at zoom centred on pt, painted until the free titles in it have their sizes.
    void Show(double zoom, const wxPoint& pt)
    {
        canvas->view.zoom = zoom;
        canvas->SetScale(zoom, zoom);
        canvas->UpdateVirtualSize();
        canvas->CentreOn(pt);
        canvas->Refresh();
        for (int i = 0; i < 3; ++i) {
            canvas->RefreshView();
            testsupport::GrabClient(canvas);
        }
    }

    // What the window shows now is what drawing the same view whole shows.
    void ExpectAsDrawnWhole(const char* when)
    {
        SCOPED_TRACE(when);
        const wxImage shown = testsupport::GrabClient(canvas);
        canvas->RefreshView();
        // Far out an arrow is a band a fraction of a pixel wide, and cairo lays a band cut by
        // the edge of a repainted part a shade apart from the whole band on the pixels along
        // that edge: a level or two of 255. A place left unpainted is whole shapes apart.
        const int tolerance = canvas->view.zoom < 0.35 ? 3 : 0;
        EXPECT_TRUE(
            testsupport::SameCanvasPixels(shown, testsupport::GrabClient(canvas), tolerance));
    }

    // A mouse event at a model point, as the canvas gets it, and the repaint it asks for.
    void Send(wxEventType type, const wxPoint& at, bool leftDown, bool alt = false,
              bool shift = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(canvas->ToDevice(at));
        event.m_leftDown = leftDown;
        event.m_altDown = alt;
        event.m_shiftDown = shift;
        canvas->GetEventHandler()->ProcessEvent(event);
        canvas->Update();
    }

    // Presses on `held`, moves in steps of `step` model units, looks mid-way and after letting
    // go.
    void DragAndLook(Shape* held, const wxPoint& step, bool alt = false)
    {
        const wxPoint from = held->GetCentre();
        Send(wxEVT_LEFT_DOWN, from, true, alt);
        for (int i = 1; i <= 4; ++i)
            Send(wxEVT_MOTION, from + wxPoint(step.x * i, step.y * i), true, alt);
        ExpectAsDrawnWhole("during the drag");
        EXPECT_NE(held->GetCentre(), from) << "the drag moved it";
        Send(wxEVT_LEFT_UP, from + wxPoint(step.x * 4, step.y * 4), false, alt);
        ExpectAsDrawnWhole("after the drag");
    }

    Shape* ClosedWithArrows(bool clustered)
    {
        for (Shape* s : canvas->model->shapes)
            if (s->Kind() == ElementKind::Hexagon && s->arrows.size() >= 2 &&
                s->IsClustered == clustered)
                return s;
        for (Cluster* c : canvas->model->clusters)
            if (clustered && !c->members.empty())
                return c->members.front();
        return nullptr;
    }

    VorlentCanvas* canvas = nullptr;
};

} // namespace

TEST_F(DragRepaintTest, AnElementDraggedAtEveryLevelOfDetail)
{
    // A hexagon with its arrows, and a free title, which has none: arrows' repainted areas
    // would cover much of the element's own. Each is dragged once, so that none lands on
    // another shape and is dragged again from under it.
    std::vector<Shape*> hexagons, titles;
    for (Shape* s : canvas->model->shapes) {
        if (s->Kind() == ElementKind::Hexagon && s->arrows.size() >= 2 && !s->IsClustered)
            hexagons.push_back(s);
        if (s->Kind() == ElementKind::Title)
            titles.push_back(s);
    }
    ASSERT_GE(hexagons.size(), 2u);
    ASSERT_GE(titles.size(), 2u);
    int next = 0;
    for (const double zoom : {1.0, 0.3}) {
        for (Shape* held : {hexagons[next], titles[next]}) {
            SCOPED_TRACE(zoom);
            SCOPED_TRACE(static_cast<int>(held->Kind()));
            Show(zoom, held->GetCentre());
            // Steps longer than the element, so that each leaves its last place clear.
            ASSERT_NO_FATAL_FAILURE(DragAndLook(held, wxPoint(int(100 / zoom), int(50 / zoom))));
        }
        ++next;
    }
}

TEST_F(DragRepaintTest, AClusterMemberDraggedRedrawsItsCluster)
{
    Shape* member = ClosedWithArrows(true);
    ASSERT_NE(member, nullptr);
    Show(1.0, member->GetCentre());
    const wxRect clusterBefore = member->cluster->rect;
    ASSERT_NO_FATAL_FAILURE(DragAndLook(member, wxPoint(23, 29)));
    EXPECT_NE(member->cluster->rect, clusterBefore);
}

TEST_F(DragRepaintTest, ASelectionOfSeveralDraggedTogether)
{
    Shape* first = ClosedWithArrows(false);
    ASSERT_NE(first, nullptr);
    Show(1.0, first->GetCentre());
    // A shape one of its arrows leads to, on the screen with it.
    Shape* second = nullptr;
    const wxRect inView = canvas->GetClientRect().Deflate(60);
    for (Arrow* arrow : first->arrows) {
        Shape* other = arrow->headShape == first ? arrow->tailShape : arrow->headShape;
        if (inView.Contains(canvas->ToDevice(other->GetCentre())))
            second = other;
    }
    ASSERT_NE(second, nullptr);
    canvas->model->Select(first);
    canvas->model->Select(second);
    canvas->Refresh();
    ASSERT_EQ(canvas->model->selection.size(), 2u);
    const wxPoint secondBefore = second->GetCentre();
    // Alt keeps the selection when the press lands on one of its shapes.
    ASSERT_NO_FATAL_FAILURE(DragAndLook(first, wxPoint(-27, 19), true));
    EXPECT_NE(second->GetCentre(), secondBefore) << "both moved";
}

TEST_F(DragRepaintTest, APreviewRepaintsWhereItWasAndIs)
{
    // The rubber band from an empty place, and the line the arrow tool draws from a shape.
    const struct {
        int mode;
        bool onShape;
    } tools[] = {{ID_TOOL_SELECTION, false}, {ID_TOOL_STRAIGHT_ARROW, true}};
    for (const auto& tool : tools)
        for (const double zoom : {1.0, 0.3}) {
            SCOPED_TRACE(zoom);
            SCOPED_TRACE(tool.mode);
            canvas->SetMode(tool.mode);
            Show(zoom, wxPoint(2000, 600));
            wxPoint from = canvas->ToLogical(wxPoint(300, 200));
            if (tool.onShape) {
                // The closed shape nearest to where the band starts.
                Shape* start = nullptr;
                long nearest = 0;
                for (Shape* s : canvas->model->shapes) {
                    if (s->Kind() == ElementKind::Title || s->Kind() == ElementKind::Line ||
                        s->IsClustered)
                        continue;
                    const wxPoint d = canvas->ToDevice(s->GetCentre()) - wxPoint(300, 200);
                    const long distance = long(d.x) * d.x + long(d.y) * d.y;
                    if (!start || distance < nearest) {
                        start = s;
                        nearest = distance;
                    }
                }
                from = start->GetCentre();
            } else {
                while (canvas->FindShapeAt(from))
                    from.x += 5;
            }
            // Out and then back in: shrinking leaves the old lines behind unless their place
            // is repainted.
            const wxPoint unit(int(60 / zoom), int(40 / zoom));
            Send(wxEVT_LEFT_DOWN, from, true);
            ASSERT_TRUE(canvas->rubberBand || canvas->dragging);
            for (const int step : {1, 2, 3, 4, 5, 6, 4, 2, 1})
                Send(wxEVT_MOTION, from + wxPoint(unit.x * step, unit.y * step), true);
            ExpectAsDrawnWhole("during the drag");
            Send(wxEVT_LEFT_UP, from + unit, false);
            ExpectAsDrawnWhole("after the drag");
        }
    canvas->SetMode(ID_TOOL_SELECTION);
}

// A click that selects repaints only the elements whose look it changed and the one it brought
// to the front; the release that lets go of the selection (it lands on another element) too.
TEST_F(DragRepaintTest, AClickRepaintsWhatItSelectsUnselectsAndBringsToFront)
{
    // Two rectangles over one another below the model, where no arrow passes: the one made
    // first lies under the other until a click on the part of it left uncovered brings it to
    // the front.
    int bottom = 0;
    for (Shape* s : canvas->model->shapes)
        bottom = std::max(bottom, s->rect.GetBottom());
    const wxPoint at(600, bottom + 400);
    Shape* under = canvas->model->AddRectangle(at, RectangleStyle::Square);
    Shape* over = canvas->model->AddRectangle(at + wxPoint(70, 30), RectangleStyle::Square);
    // Away from them: what a band round them brings them in front of.
    Shape* beside = canvas->model->AddRectangle(at + wxPoint(500, 0), RectangleStyle::Square);
    under->fillColor = *wxBLUE;
    over->fillColor = *wxGREEN;
    Show(1.0, at);
    const wxRect client = canvas->GetClientRect();
    const wxPoint onUnder = under->rect.GetTopLeft() + wxPoint(10, 10);
    const wxPoint onOver = over->rect.GetBottomRight() - wxPoint(10, 10);
    // Whether the last paint covered less than half the window.
    auto partly = [&] {
        const wxRect painted = canvas->lastPaintArea;
        return painted.width * painted.height < client.width * client.height / 2;
    };
    bool pressPaintedPart = false;
    auto click = [&](const wxPoint& pt, const char* what) {
        SCOPED_TRACE(what);
        Send(wxEVT_LEFT_DOWN, pt, true);
        pressPaintedPart = partly();
        ExpectAsDrawnWhole("pressed");
        Send(wxEVT_LEFT_UP, pt, false);
        ExpectAsDrawnWhole("released");
    };
    // The first click finds no bounds kept, and repaints everything.
    click(onOver, "the first click");
    ASSERT_TRUE(over->selected);

    click(onUnder, "a click on the shape underneath");
    EXPECT_TRUE(under->selected);
    EXPECT_FALSE(over->selected);
    EXPECT_EQ(canvas->model->shapes.back(), under) << "it came to the front";
    EXPECT_TRUE(pressPaintedPart) << "only part of the window was repainted";

    // Pressed on one rectangle and let go over the other: the release lets go of both.
    Send(wxEVT_LEFT_DOWN, onOver, true);
    ExpectAsDrawnWhole("pressed on the shape on top");
    EXPECT_TRUE(over->selected);
    Send(wxEVT_LEFT_UP, onUnder, false);
    EXPECT_TRUE(partly());
    ExpectAsDrawnWhole("released over the other one");
    EXPECT_TRUE(canvas->model->selection.empty());

    // Shift takes a selected shape out of the selection; a press on an empty place lets go of
    // everything.
    click(onOver, "a click that selects again");
    Send(wxEVT_LEFT_DOWN, onOver, true, false, true);
    EXPECT_TRUE(partly());
    ExpectAsDrawnWhole("taken out with shift");
    EXPECT_FALSE(over->selected);
    Send(wxEVT_LEFT_UP, onOver, false, false, true);
    click(onUnder, "a click that selects another");
    const wxPoint empty = under->rect.GetBottomLeft() + wxPoint(0, 80);
    ASSERT_EQ(canvas->FindShapeAt(empty), nullptr);
    Send(wxEVT_LEFT_DOWN, empty, true);
    EXPECT_TRUE(partly());
    ExpectAsDrawnWhole("pressed on an empty place");
    EXPECT_FALSE(under->selected);
    Send(wxEVT_LEFT_UP, empty, false);

    // A band round the two selects both and brings them to the front, the one underneath
    // still under the other: in front of the one clicked before.
    click(beside->GetCentre(), "a click on the shape beside them");
    ASSERT_EQ(canvas->model->shapes.back(), beside);
    const wxRect both = wxRect(under->rect).Union(over->rect).Inflate(20);
    Send(wxEVT_LEFT_DOWN, both.GetTopLeft(), true);
    for (int i = 1; i <= 4; ++i)
        Send(wxEVT_MOTION, both.GetTopLeft() + (both.GetBottomRight() - both.GetTopLeft()) * i / 4,
             true);
    Send(wxEVT_LEFT_UP, both.GetBottomRight(), false);
    EXPECT_TRUE(partly());
    ExpectAsDrawnWhole("selected by a band");
    EXPECT_TRUE(under->selected);
    EXPECT_TRUE(over->selected);
    EXPECT_EQ(canvas->model->shapes.back(), under);
}

// A click on a cluster draws the clusters after the shapes, a click on a shape before them:
// the order of everything changes, and what the window keeps to cull by must follow, however
// few paints come between the clicks.
TEST_F(DragRepaintTest, ClicksThatTurnTheOrderOfClustersAndShapesDrawInTheNewOrder)
{
    // Three at least, or two raised in turn would stand in their first order again: an empty
    // one below the model.
    int bottom = 0;
    for (Shape* s : canvas->model->shapes)
        bottom = std::max(bottom, s->rect.GetBottom());
    build::MakeCluster(canvas->model.get(), {}, 2, wxRect(600, bottom + 400, 300, 200));
    ASSERT_GE(canvas->model->clusters.size(), 3u);
    Cluster* first = canvas->model->clusters.front();
    Cluster* second = *std::next(canvas->model->clusters.begin());
    Shape* shape = ClosedWithArrows(false);
    ASSERT_NE(shape, nullptr);
    Show(1.0, first->GetCentre());
    // Inside a cluster, beside its members.
    auto onCluster = [](Cluster* c) { return c->rect.GetTopLeft() + wxPoint(5, 5); };
    ASSERT_EQ(canvas->FindShapeAt(onCluster(first)), first);
    ASSERT_EQ(canvas->FindShapeAt(onCluster(second)), second);
    auto click = [&](const wxPoint& at) {
        Send(wxEVT_LEFT_DOWN, at, true);
        Send(wxEVT_LEFT_UP, at, false);
    };
    click(shape->GetCentre());
    ExpectAsDrawnWhole("a shape clicked");
    click(onCluster(first));
    click(onCluster(second));
    click(shape->GetCentre());
    ExpectAsDrawnWhole("two clusters and the shape clicked again");
    EXPECT_TRUE(canvas->model->shapesOnTop);
}
