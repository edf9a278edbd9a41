// Editing with the real mouse: clicks, drags and modifier keys go through the X server (XTest)
// into a shown main window, at the screen points of model points.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "ModelBuilders.h"
#include "PointerTest.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "document/DrawingIndex.h"
#include "document/PaintBounds.h"
#include "frame/VorlentFrame.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"
#include "shapes/Line.h"

using testsupport::Pump;
using testsupport::WaitFor;

namespace {

// Builds on the pointer fixture, which supplies the clicks, drags and held keys, and adds helpers
// to set up clusters and compare positions.
class MouseTest : public PointerTest {
protected:
    void TearDown() override
    {
        // No key may stay down into the next test.
        sim.KeyUp(WXK_SHIFT);
        // The X server holds the key state, so a key left down would outlive the window and change
        // the meaning of clicks in later tests.
        sim.KeyUp(WXK_ALT);
        sim.KeyUp(WXK_CONTROL);
        // Lets the key releases be handled before the fixture is torn down.
        Pump(20);
        FrameTest::TearDown();
    }

    // `r` is just the starting rect: clusters are laid out again after a drop, so tests read the
    // current rect instead of reusing this one.
    Cluster* MakeCluster(Shape* member, const wxRect& r)
    {
        return build::MakeCluster(canvas->model.get(), {member}, 2, r);
    }

    // Works on its own copy, so the rect saved before a drag remains the fixed reference for
    // several comparisons.
    static wxRect Moved(wxRect r, int dx, int dy)
    {
        r.Offset(dx, dy);
        return r;
    }

    // Looks for the pointer among the top-level shapes; a member of a cluster is not found here.
    bool InShapes(Shape* s) const
    {
        return std::find(canvas->model->shapes.begin(), canvas->model->shapes.end(), s) !=
               canvas->model->shapes.end();
    }
};

} // namespace

TEST_F(MouseTest, HexagonToolCreatesNumberedShapesAndOnlySelectsExistingOnes)
{
    canvas->SetMode(ID_TOOL_HEXAGON);
    Click(wxPoint(200, 200));
    Click(wxPoint(550, 220));
    ASSERT_EQ(canvas->model->shapes.size(), 2u);
    Shape* first = canvas->model->shapes.front();
    Shape* second = canvas->model->shapes.back();
    EXPECT_EQ(first->Kind(), ElementKind::Hexagon);
    // Numbering starts at 1 because the model is still empty when the first click lands.
    EXPECT_EQ(first->number, 1);
    EXPECT_EQ(second->number, 2);
    EXPECT_EQ(first->anchor, wxPoint(200, 200));
    EXPECT_EQ(second->anchor, wxPoint(550, 220));
    EXPECT_TRUE(canvas->model->modified);

    // Ten pixels right of and below the second anchor, so the click lands on that hexagon and
    // selects it where empty space would have got a third one.
    Click(wxPoint(560, 230));
    EXPECT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_EQ(canvas->model->selection, std::vector<Shape*>{second});
    EXPECT_TRUE(second->selected);
    EXPECT_EQ(canvas->mode, ID_TOOL_HEXAGON);
}

TEST_F(MouseTest, DraggingOneOfThreeSelectedShapesMovesAllThreeAlike)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 150), 0);
    Shape* b = canvas->model->AddCircle(wxPoint(450, 150));
    Shape* c = canvas->model->AddHexagon(wxPoint(320, 380));
    // Copies, not references: the shapes' own rects change with the drags, and both later
    // comparisons are made against these.
    const wxRect ra = a->rect, rb = b->rect, rc = c->rect;
    canvas->SetMode(ID_TOOL_SELECTION);
    // Starts on empty space, so it opens a rubber band, and the band is wide enough to cover the
    // three shapes whole.
    Drag(wxPoint(40, 30), wxPoint(620, 520));
    ASSERT_EQ(canvas->model->selection.size(), 3u);

    // ALT keeps the others selected when the press lands on one of them.
    WithKey(WXK_ALT, [&] { Drag(wxPoint(320, 380), wxPoint(440, 440)); });
    // The step is (440 - 320, 440 - 380) = (120, 60), and the shapes that were not pressed must
    // take it exactly too.
    EXPECT_EQ(a->rect, Moved(ra, 120, 60));
    EXPECT_EQ(b->rect, Moved(rb, 120, 60));
    EXPECT_EQ(c->rect, Moved(rc, 120, 60));
    EXPECT_EQ(canvas->model->selection.size(), 3u);

    // A plain press starts again from the shape pressed: only it moves.
    Drag(wxPoint(560, 210), wxPoint(560, 260));
    // The first drag left the circle's centre at (570, 210), so the press at (560, 210) hits it.
    // The second step of (0, 50) adds up with the first to (120, 110).
    EXPECT_EQ(b->rect, Moved(rb, 120, 110));
    EXPECT_EQ(a->rect, Moved(ra, 120, 60));
    EXPECT_EQ(canvas->model->selection, std::vector<Shape*>{b});
}

TEST_F(MouseTest, AltClicksAddToTheSelectionAndAPlainClickStartsAgain)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 150), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(450, 150), 0);
    Shape* c = canvas->model->AddRectangle(wxPoint(700, 150), 0);
    canvas->SetMode(ID_TOOL_SELECTION);
    WithKey(WXK_ALT, [&] {
        Click(wxPoint(200, 150));
        Click(wxPoint(450, 150));
    });
    // The selection keeps the order of the clicks, and comparing whole vectors checks that order
    // too.
    EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{a, b}));
    EXPECT_TRUE(a->selected);
    EXPECT_TRUE(b->selected);

    Click(wxPoint(700, 150));
    EXPECT_EQ(canvas->model->selection, std::vector<Shape*>{c});
    EXPECT_FALSE(a->selected);
    EXPECT_FALSE(b->selected);
    // Selection shows in both the flag and the pen width, so leaving it must reset both; 1 is the
    // width of an unselected shape.
    EXPECT_EQ(a->penWidth, 1u);
    EXPECT_TRUE(c->selected);
}

TEST_F(MouseTest, ShiftAndCtrlClicksTakeShapesInAndOutOfTheSelection)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 150), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(450, 150), 0);
    Shape* c = canvas->model->AddRectangle(wxPoint(700, 150), 0);
    canvas->SetMode(ID_TOOL_SELECTION);
    // Both keys run on the same three shapes. The second round begins with `b` still selected, and
    // its opening plain click has to replace that selection.
    for (const int key : {WXK_SHIFT, WXK_CONTROL}) {
        SCOPED_TRACE(key);
        Click(wxPoint(200, 150));
        ASSERT_EQ(canvas->model->selection, std::vector<Shape*>{a});
        WithKey(key, [&] {
            Click(wxPoint(450, 150));
            Click(wxPoint(700, 150));
        });
        EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{a, b, c}));

        // Clicked again, a selected shape leaves the selection, looks it and stays where it is.
        const wxRect where = b->rect;
        // Adding the shapes may have set the flag, so it is cleared first; the check below then
        // shows that taking a shape out of the selection is not an edit.
        canvas->model->modified = false;
        WithKey(key, [&] { Click(wxPoint(450, 150)); });
        EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{a, c}));
        EXPECT_FALSE(b->selected);
        EXPECT_EQ(b->penWidth, 1u);
        EXPECT_TRUE(a->selected);
        EXPECT_TRUE(c->selected);
        // The click that deselects is also a press on a shape, which must not turn into a move.
        EXPECT_EQ(b->rect, where);
        EXPECT_FALSE(canvas->model->modified);

        // A plain click starts again from the shape clicked.
        Click(wxPoint(450, 150));
        EXPECT_EQ(canvas->model->selection, std::vector<Shape*>{b});
        EXPECT_FALSE(a->selected);
    }
}

TEST_F(MouseTest, RubberBandSelectsOnlyWhatItCoversWhole)
{
    Shape* inside = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    Shape* half = canvas->model->AddRectangle(wxPoint(500, 200), 0);
    // Built by hand and pushed straight into the list to get exact end points; from then on the
    // model holds them and the test does not delete them.
    auto* lineIn = new Line(wxPoint(100, 400), wxPoint(300, 420), canvas->model.get());
    auto* lineHalf = new Line(wxPoint(350, 400), wxPoint(700, 420), canvas->model.get());
    canvas->model->shapes.push_back(lineIn);
    canvas->model->shapes.push_back(lineHalf);
    canvas->SetMode(ID_TOOL_SELECTION);

    // From the top-left to the middle of the second rectangle.
    Drag(wxPoint(60, 60), wxPoint(500, 480));
    // The band spans x 60 to 500 and y 60 to 480. It cuts the second rectangle through its centre
    // at x = 500, and the second line runs on to x = 700, so neither is taken, though both are
    // touched.
    EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{inside, lineIn}));
    EXPECT_FALSE(half->selected);
    EXPECT_FALSE(lineHalf->selected);
    EXPECT_TRUE(lineIn->selected);
    // The band must be gone once the button is up.
    EXPECT_FALSE(canvas->rubberBand);
    // What the band caught comes to the front, in order.
    EXPECT_EQ(canvas->model->shapes.back(), lineIn);
}

TEST_F(MouseTest, ShiftMakesLinesHorizontalOrVertical)
{
    canvas->SetMode(ID_TOOL_LINE);
    // With SHIFT the longer direction wins and the other coordinate stays at the start's: (50, 10)
    // becomes (50, 0) and (10, 50) becomes (0, 50). Without it the end is where the pointer was
    // released.
    struct Case {
        wxPoint to;
        bool shift;
        wxPoint end;
    } cases[] = {
        {{50, 10}, true, {50, 0}},
        {{10, 50}, true, {0, 50}},
        // A tie goes vertical.
        {{30, 30}, true, {0, 30}},
        {{50, 10}, false, {50, 10}},
    };
    for (const Case& c : cases) {
        // The drags share the start (0, 0), so the later ones begin on lines already drawn and
        // must still make a new one.
        auto draw = [&] { Drag(wxPoint(0, 0), c.to, 4); };
        if (c.shift)
            WithKey(WXK_SHIFT, draw);
        else
            draw();
        // These two checks stop the test before back() is called on an empty list or the cast is
        // applied to something that is not a line.
        ASSERT_FALSE(canvas->model->shapes.empty());
        ASSERT_EQ(canvas->model->shapes.back()->Kind(), ElementKind::Line);
        auto* line = static_cast<Line*>(canvas->model->shapes.back());
        EXPECT_EQ(line->start, wxPoint(0, 0)) << c.to.x << "," << c.to.y;
        EXPECT_EQ(line->end, c.end) << c.to.x << "," << c.to.y << " shift " << c.shift;
    }
    EXPECT_EQ(canvas->model->shapes.size(), 4u);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Press SHIFT and drag mouse to get Horizontal or vertical line");
    // A click without a drag leaves no line nobody could see.
    Click(wxPoint(600, 400));
    EXPECT_EQ(canvas->model->shapes.size(), 4u);
}

TEST_F(MouseTest, ArrowsJoinElementsAndADragEndingOnNothingCreatesNothing)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = canvas->model->AddCircle(wxPoint(600, 350));
    // Pairs each tool with the arrowStyle its arrows must carry.
    const struct {
        int tool;
        int style;
    } tools[] = {{ID_TOOL_STRAIGHT_ARROW, 1}, {ID_TOOL_STAIRS_ARROW, 2}, {ID_TOOL_CURVED_ARROW, 4}};
    for (const auto& t : tools) {
        canvas->SetMode(t.tool);
        // On empty space, and back on the element it started from.
        Drag(wxPoint(200, 200), wxPoint(400, 500));
        Drag(wxPoint(200, 200), wxPoint(230, 210));
        EXPECT_TRUE(canvas->model->arrows.empty());
        // A press on empty space starts nothing.
        Drag(wxPoint(400, 500), wxPoint(600, 350));
        EXPECT_TRUE(canvas->model->arrows.empty());
        // The refused press must not leave the canvas in a drag, or the next drag would begin from
        // a wrong state.
        EXPECT_FALSE(canvas->dragging);

        Drag(wxPoint(200, 200), wxPoint(600, 350));
        ASSERT_EQ(canvas->model->arrows.size(), 1u);
        Arrow* arrow = canvas->model->arrows.front();
        // The direction of the drag decides the ends: the element pressed becomes the tail, the
        // one released on becomes the head.
        EXPECT_EQ(arrow->tailShape, a);
        EXPECT_EQ(arrow->headShape, b);
        EXPECT_EQ(arrow->arrowStyle, t.style);
        EXPECT_EQ(arrow->model, canvas->model.get());
        // Both elements must list the arrow as well, not just the arrow its elements.
        EXPECT_NE(std::find(a->arrows.begin(), a->arrows.end(), arrow), a->arrows.end());
        EXPECT_NE(std::find(b->arrows.begin(), b->arrows.end(), arrow), b->arrows.end());
        // Removed so that the next tool starts without arrows, as the checks for an empty list at
        // the top of the loop need.
        canvas->model->DeleteArrow(arrow);
    }
}

TEST_F(MouseTest, AMemberDraggedOutOfItsClusterCanJoinAnother)
{
    Shape* m = canvas->model->AddRectangle(wxPoint(220, 220), 0);
    Shape* n = canvas->model->AddRectangle(wxPoint(700, 220), 0);
    // Inflate widens the rect on both sides, so the cluster is 60 pixels wider and 120 higher than
    // its member, enough room for the small move below.
    Cluster* first = MakeCluster(m, wxRect(m->rect).Inflate(30, 60));
    // Reaches down to y = 570, far below the member at (700, 220), which leaves bare cluster to
    // drop on.
    Cluster* second = MakeCluster(n, wxRect(620, 90, 380, 480));
    canvas->SetMode(ID_TOOL_SELECTION);
    // Clusters are laid out again after every drop, so points are taken from where things are.
    auto centre = [](Shape* s) { return s->GetCentre(); };

    // Moved within its cluster it stays.
    Drag(centre(m), centre(m) + wxPoint(5, 5));
    EXPECT_EQ(m->cluster, first);
    // Being a member and being a top-level shape exclude each other, so every change of cluster is
    // checked from both sides.
    EXPECT_FALSE(InShapes(m));

    // Out onto empty space: back among the top-level shapes.
    Drag(centre(m), wxPoint(centre(m).x, first->rect.GetBottom() + 200));
    EXPECT_FALSE(m->IsClustered);
    EXPECT_EQ(m->cluster, nullptr);
    EXPECT_TRUE(InShapes(m));
    EXPECT_TRUE(first->members.empty());

    // Onto the other cluster, below its member: taken in, and nothing stays selected.
    ASSERT_FALSE(n->rect.Contains(wxPoint(800, 480)));
    // The check above makes sure the layout has not put `n` under the drop point; a drop there
    // would land on a shape, not on the cluster.
    Drag(centre(m), wxPoint(800, 480));
    EXPECT_TRUE(m->IsClustered);
    EXPECT_EQ(m->cluster, second);
    // A newcomer is added behind the members already there.
    EXPECT_EQ(second->members, (std::vector<Shape*>{n, m}));
    EXPECT_FALSE(InShapes(m));
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_FALSE(m->selected);
    EXPECT_EQ(m->penWidth, 1u);

    // And straight from one cluster into the other in a single drag.
    Drag(centre(n), centre(first));
    // The first cluster has been empty since `m` left, so the drop at its centre met no member.
    EXPECT_EQ(n->cluster, first);
    EXPECT_EQ(first->members, std::vector<Shape*>{n});
    EXPECT_EQ(second->members, std::vector<Shape*>{m});
    // Both rectangles are members now, so none may be left at the top level.
    EXPECT_TRUE(canvas->model->shapes.empty());
}

TEST_F(MouseTest, DroppingOnAPlainShapeOnlyClearsTheSelection)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    canvas->model->AddRectangle(wxPoint(600, 200), 0);
    const wxRect before = a->rect;
    canvas->SetMode(ID_TOOL_SELECTION);
    Drag(wxPoint(200, 200), wxPoint(580, 220));
    // The step is (580 - 200, 220 - 200) = (380, 20). The move stands although the drop ends on
    // another shape; just the selection is cleared.
    EXPECT_EQ(a->rect, Moved(before, 380, 20));
    EXPECT_FALSE(a->IsClustered);
    EXPECT_TRUE(canvas->model->clusters.empty());
    EXPECT_EQ(canvas->model->shapes.size(), 2u);
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_FALSE(a->selected);
}

TEST_F(MouseTest, DraggingALineEndMovesThatEndOnly)
{
    auto* line = new Line(wxPoint(100, 300), wxPoint(500, 300), canvas->model.get());
    // The reach of an end depends on the width: 10 gives 20 pixels.
    line->lineWidth = 10;
    canvas->model->shapes.push_back(line);
    canvas->SetMode(ID_TOOL_SELECTION);

    // Within twice the width of the end: the end follows the pointer.
    Drag(wxPoint(484, 302), wxPoint(520, 380));
    EXPECT_EQ(line->start, wxPoint(100, 300));
    // The press was 16 pixels left of and 2 below the end, about 16.1 away and so within reach.
    // The end goes to the pointer itself; shifted by the drag's step it would be at (536, 378).
    EXPECT_EQ(line->end, wxPoint(520, 380));
    // Zero means no end is held; a value left over would make the next drag pull an end again.
    EXPECT_EQ(canvas->lineHandle, 0);

    // Further along, the whole line moves.
    Drag(wxPoint(130, 307), wxPoint(150, 327));
    // The press was 30 pixels to the right of the start, out of its reach, so both ends take the
    // step of (20, 20).
    EXPECT_EQ(line->start, wxPoint(120, 320));
    EXPECT_EQ(line->end, wxPoint(540, 400));
}

TEST_F(MouseTest, HoveringTellsWhatLiesUnderThePointer)
{
    Shape* s = canvas->model->AddRectangle(wxPoint(250, 250), 0);
    // A shape's own text is the hint expected while the pointer is over it.
    s->text = "an idea";
    auto* line = new Line(wxPoint(500, 400), wxPoint(800, 400), canvas->model.get());
    canvas->model->shapes.push_back(line);
    canvas->SetMode(ID_TOOL_SELECTION);
    wxStatusBar* bar = frame->GetStatusBar();
    // The pointer is where it was sent before its motion reaches the canvas, on a busy machine
    // a good while before.
    auto shows = [&](const wxString& hint) {
        // Returns as soon as the text matches, so the long limit is used up only when the hint
        // does not come.
        return WaitFor([&] { return bar->GetStatusText(0) == hint; }, 2000);
    };

    MoveTo(wxPoint(250, 250));
    EXPECT_TRUE(shows("an idea")) << bar->GetStatusText(0);
    // Three pixels right of and two below the line's start, near enough to count as its end; the
    // next point, at x = 650, is halfway along.
    MoveTo(wxPoint(503, 402));
    EXPECT_TRUE(shows("Click and drag to move the end or start of the line"))
        << bar->GetStatusText(0);
    MoveTo(wxPoint(650, 401));
    EXPECT_TRUE(shows("You can Click and drag the start or the end of the line"))
        << bar->GetStatusText(0);
    // The previous hint is still showing, so an empty text proves that leaving the line clears it.
    MoveTo(wxPoint(900, 600));
    EXPECT_TRUE(shows("")) << bar->GetStatusText(0);
}

TEST_F(MouseTest, PaintToolsColourWhatIsClicked)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(500, 200), 0);
    // The paint tools take their colour from the model's defaults, so these are set before the
    // clicks.
    canvas->model->defaults.shapeColour = wxColour(200, 30, 30);
    canvas->model->defaults.textColour = wxColour(0, 0, 160);
    canvas->SetMode(ID_TOOL_SHAPE_COLOUR);
    Click(wxPoint(200, 200));
    EXPECT_EQ(a->fillColor, wxColour(200, 30, 30));
    EXPECT_NE(b->fillColor, wxColour(200, 30, 30));
    canvas->SetMode(ID_TOOL_TEXT_COLOUR);
    Click(wxPoint(500, 200));
    EXPECT_EQ(b->textColor, wxColour(0, 0, 160));
    EXPECT_NE(a->textColor, wxColour(0, 0, 160));
    // Takes back the latest step, the text colour.
    canvas->Undo();
    // Read from the list again, since after an undo the earlier pointers may no longer belong to
    // the model.
    EXPECT_NE(canvas->model->shapes.back()->textColor, wxColour(0, 0, 160));
}

TEST_F(MouseTest, LeavingTheWindowEndsADrag)
{
    Shape* s = canvas->model->AddRectangle(wxPoint(300, 120), 0);
    canvas->SetMode(ID_TOOL_SELECTION);
    MoveTo(wxPoint(300, 120));
    Press();
    MoveTo(wxPoint(300, 60));
    // Without a drag under way the wait below would succeed at once and prove nothing.
    ASSERT_TRUE(canvas->dragging);
    // Up over the ribbon, outside the canvas.
    const wxPoint outside = canvas->ClientToScreen(wxPoint(300, -40));
    sim.MouseMove(outside);
    ASSERT_TRUE(WaitFor([&] { return !canvas->dragging; }));
    // Taken after the drag has ended but before the button comes up, to show that the late release
    // does not move the shape.
    const wxRect left = s->rect;
    Release();
    EXPECT_EQ(s->rect, left);
    // A capture still held would keep sending mouse events to the canvas while the pointer is
    // elsewhere.
    EXPECT_FALSE(canvas->HasCapture());
    EXPECT_EQ(canvas->activeShape, nullptr);

    // The shape answers the next click at once.
    Click(s->GetCentre());
    EXPECT_EQ(canvas->model->selection, std::vector<Shape*>{s});
}

// Each step of a drag changes only what it moves and the arrows joined to it: the window keeps
// the bounds it culls by for every other element from step to step, and those it keeps are
// always every element's as it stands, whatever is dragged; the picture is the one of drawing
// every element.
TEST_F(MouseTest, DragStepsKeepTheBoundsOfWhatTheyDoNotMove)
{
    Model& model = *canvas->model;
    Shape* hub = model.AddHexagon(wxPoint(300, 200));
    Shape* left = model.AddRectangle(wxPoint(100, 200), 0);
    Shape* right = model.AddCircle(wxPoint(520, 200));
    Arrow* toHub = build::ConnectAtBothEnds(&model, left, hub);
    build::ConnectAtBothEnds(&model, hub, right);
    Shape* below = model.AddRectangle(wxPoint(300, 420), 0);
    build::ConnectAtBothEnds(&model, below, toHub); // an arrow ending on an arrow
    Shape* member = model.AddRectangle(wxPoint(790, 200), 0);
    Cluster* cluster = build::MakeCluster(&model, {member}, 2, wxRect(640, 110, 240, 190));
    build::ConnectAtBothEnds(&model, member, right);
    for (int i = 0; i < 6; ++i)
        model.AddCircle(wxPoint(90 + 130 * i, 490));
    canvas->SetMode(ID_TOOL_SELECTION);
    canvas->Refresh();
    Pump(50);

    wxBitmap probe(8, 8, 24);
    wxMemoryDC probeDC(probe);
    const double ppp = std::max(probeDC.GetPPI().y, 96) / 72.0;
    // Every step but the first is painted from bounds kept across the step before it.
    auto drag = [&](const wxPoint& from, const char* what) {
        SCOPED_TRACE(what);
        MoveTo(from);
        Press();
        for (int step = 1; step <= 4; ++step) {
            MoveTo(from + wxPoint(9 * step, 6 * step));
            canvas->Update();
            if (step == 1)
                continue;
            ASSERT_TRUE(canvas->drawingIndex.Holds(canvas->elementsRevision)) << "step " << step;
            const std::vector<DrawingIndex::Entry>* entries =
                canvas->drawingIndex.For(model, ppp, model.shapesOnTop, canvas->elementsRevision);
            ASSERT_NE(entries, nullptr);
            size_t stale = 0;
            for (const DrawingIndex::Entry& e : *entries)
                stale += !e.skipped && e.bounds != DrawingBounds(e.element, ppp);
            EXPECT_EQ(stale, 0u) << "step " << step;
        }
        Release();
        const wxImage culled = testsupport::RenderCanvas(canvas);
        canvas->cullPainting = false;
        const wxImage all = testsupport::RenderCanvas(canvas);
        canvas->cullPainting = true;
        EXPECT_TRUE(culled.GetSize() == all.GetSize() &&
                    memcmp(culled.GetData(), all.GetData(),
                           size_t(all.GetWidth()) * all.GetHeight() * 3) == 0);
    };
    drag(hub->GetCentre(), "a shape with arrows, one of them the end of another");
    drag(member->GetCentre(), "a member of a cluster");
    drag(cluster->rect.GetPosition() + wxPoint(6, 6), "a cluster");
    drag(toHub->GetCentre(), "an arrow");
    // Three at once, gathered with CTRL and dragged by one of them with ALT.
    std::vector<Shape*> circles;
    for (Shape* s : model.shapes)
        if (s->Kind() == ElementKind::Circle && s != right && circles.size() < 3)
            circles.push_back(s);
    Click(circles[0]->GetCentre());
    WithKey(WXK_CONTROL, [&] {
        Click(circles[1]->GetCentre());
        Click(circles[2]->GetCentre());
    });
    ASSERT_EQ(model.selection.size(), 3u);
    WithKey(WXK_ALT, [&] { drag(circles[1]->GetCentre(), "a selection"); });
    EXPECT_EQ(model.selection.size(), 3u);
}
