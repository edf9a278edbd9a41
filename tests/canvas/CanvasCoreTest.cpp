// The canvas as the owner of a model: factories, numbering, hit testing order, z-order,
// selection and every way of deleting.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "ModelBuilders.h"
#include "TestSupport.h"
#include "canvas/CommandIds.h"
#include "canvas/VorlentCanvas.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

namespace {

// Builds small models of shapes, arrows and clusters on a canvas and checks that everything
// referring to an element stays in step. One element can be known in several places at once: the
// model's lists, the selection, a cluster's members and the arrow lists of the shapes it joins.
// The deletion tests therefore remove something by one route and then look for leftovers in the
// other places. Googletest makes a new fixture object for each test, so numbers, selection and
// defaults start afresh each time.
class CanvasTest : public CanvasOnHost {
protected:
    CanvasTest() : CanvasOnHost(wxSize(800, 600), true) {}

    // The arrow is entered in the model's list and in the arrow lists of both ends, so deleting
    // either end has to clear the other end's list too.
    Arrow* Connect(Shape* tail, Shape* head, int style = 1)
    {
        return build::Connect(canvas->model.get(), tail, head, style);
    }

    // A cluster around the given shapes, taken out of the top-level list.
    Cluster* MakeCluster(std::initializer_list<Shape*> members, const wxRect& r)
    {
        return build::MakeCluster(canvas->model.get(), members, 2, r);
    }

    // Looks at the top-level list only: a shape that has become a cluster's member is not found
    // here, though it is still part of the model.
    bool Contains(Shape* s) const
    {
        const auto& l = canvas->model->shapes;
        return std::find(l.begin(), l.end(), s) != l.end();
    }
};

} // namespace

TEST_F(CanvasTest, NewCanvasStartsEmpty)
{
    EXPECT_TRUE(canvas->model->shapes.empty());
    EXPECT_TRUE(canvas->model->clusters.empty());
    EXPECT_TRUE(canvas->model->arrows.empty());
    EXPECT_EQ(canvas->mode, 0);
    EXPECT_EQ(canvas->view.zoom, 1.0);
    EXPECT_TRUE(canvas->view.showIcons);
    EXPECT_FALSE(canvas->view.showNumbers);
    EXPECT_EQ(canvas->model->lastNumber, 0);
    EXPECT_FALSE(canvas->model->modified);
    EXPECT_EQ(canvas->model->defaults.shapeColour, wxColour(0, 255, 255));
    EXPECT_EQ(canvas->model->defaults.clusterColour, wxColour(147, 112, 219));
    // This style tells wxWidgets that the paint handler draws the background as well, so it is not
    // erased before each repaint.
    EXPECT_EQ(canvas->GetBackgroundStyle(), wxBG_STYLE_PAINT);
}

// Numbers come from a counter that only grows: a, b and c get 1, 2 and 3, and after b is deleted d
// gets 4, not the freed 2. The other shapes keep the numbers they had.
TEST_F(CanvasTest, FactoriesNumberShapesAndNeverReuseNumbers)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* b = canvas->model->AddCircle(wxPoint(400, 100));
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(b->Kind(), ElementKind::Circle);
    EXPECT_TRUE(canvas->model->modified);
    Shape* c = canvas->model->AddHexagon(wxPoint(700, 100));
    EXPECT_EQ(c->Kind(), ElementKind::Hexagon);
    canvas->DeleteShape(b);
    Shape* d = canvas->model->AddFlatHexagon(wxPoint(100, 400));
    EXPECT_EQ(d->Kind(), ElementKind::FlatHexagon);
    EXPECT_EQ(a->number, 1);
    EXPECT_EQ(c->number, 3);
    EXPECT_EQ(d->number, 4);
    EXPECT_EQ(a->model, canvas->model.get());
}

// The hit test prefers the shape nearer the head of the list. Bringing first to the front moves it
// to the list's end, so the same point then finds second.
TEST_F(CanvasTest, OverlapFindsTheLowerShapeUntilBroughtToFront)
{
    Shape* first = canvas->model->AddRectangle(wxPoint(200, 200), 0);
    Shape* second = canvas->model->AddRectangle(wxPoint(250, 220), 0);
    const wxPoint overlap(230, 210);
    EXPECT_EQ(canvas->FindShapeAt(overlap), first);
    canvas->model->BringToFront(first);
    EXPECT_EQ(canvas->FindShapeAt(overlap), second);
    EXPECT_TRUE(canvas->model->shapesOnTop);
    EXPECT_EQ(canvas->model->shapes.back(), first);
    EXPECT_EQ(canvas->FindShapeAt(wxPoint(1500, 1500)), nullptr);
}

// The point (300, 300) lies in both the member and the cluster around it, and the member must win
// or it could not be reached with the mouse. At (120, 120), 20 pixels in from the cluster's
// corner, only the cluster is left to find.
TEST_F(CanvasTest, ClusterPointFindsMemberBeforeCluster)
{
    Shape* m = canvas->model->AddRectangle(wxPoint(300, 300), 0);
    Cluster* c = MakeCluster({m}, wxRect(100, 100, 500, 400));
    EXPECT_FALSE(Contains(m));
    EXPECT_EQ(canvas->FindShapeAt(wxPoint(300, 300)), m);
    EXPECT_EQ(canvas->FindShapeAt(wxPoint(120, 120)), c);
}

// A null argument stands for every shape, in Select as in Unselect. Selecting twice adds no second
// entry, so Select(nullptr) after Select(a) gives a, b and not a, a, b. The pen width shows the
// state: 4 while selected, 1 again afterwards.
TEST_F(CanvasTest, SelectAndUnselect)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(400, 100), 0);
    canvas->model->Select(a);
    canvas->model->Select(a);
    EXPECT_EQ(canvas->model->selection.size(), 1u);
    EXPECT_EQ(a->penWidth, 4u);
    EXPECT_TRUE(a->selected);
    canvas->model->Select(nullptr);
    EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{a, b}));
    canvas->model->Unselect(a);
    EXPECT_EQ(canvas->model->selection, (std::vector<Shape*>{b}));
    EXPECT_EQ(a->penWidth, 1u);
    canvas->model->Unselect(nullptr);
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_FALSE(b->selected);
}

TEST_F(CanvasTest, DeleteSelectionDeletesEverySelectedElement)
{
    // Selected in the order shape A, cluster C, shape B, arrow: all four go, with C's members
    // and every arrow attached to anything deleted.
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* m1 = canvas->model->AddRectangle(wxPoint(600, 150), 0);
    Shape* m2 = canvas->model->AddRectangle(wxPoint(600, 400), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(100, 500), 0);
    Shape* keep = canvas->model->AddRectangle(wxPoint(1000, 500), 0);
    Cluster* c = MakeCluster({m1, m2}, wxRect(450, 50, 400, 500));
    // Neither end of this arrow is selected: it has to go because m1 goes with its cluster.
    Arrow* toMember = Connect(keep, m1);
    Arrow* loose = Connect(keep, b);
    // This arrow has two reasons to go, being selected itself and starting at the selected a, yet
    // it may be deleted only once.
    Arrow* selectedArrow = Connect(a, keep);
    canvas->model->Select(a);
    canvas->model->Select(c);
    canvas->model->Select(b);
    canvas->model->Select(selectedArrow);

    canvas->model->DeleteSelection();

    EXPECT_EQ(canvas->model->shapes, (ElementList<Shape*>{keep}));
    EXPECT_TRUE(canvas->model->clusters.empty());
    EXPECT_TRUE(canvas->model->arrows.empty());
    // The survivor was an end of all three arrows, so a stale pointer would remain here if an
    // arrow did not detach itself from both ends.
    EXPECT_TRUE(keep->arrows.empty());
    EXPECT_TRUE(canvas->model->selection.empty());
    EXPECT_TRUE(canvas->model->modified);
    (void)toMember;
    (void)loose;
}

// Deleting the cluster also takes its members, so m can be reached both through the selection and
// through c.
TEST_F(CanvasTest, DeleteSelectionOfMemberAndItsClusterTogether)
{
    Shape* m = canvas->model->AddRectangle(wxPoint(300, 300), 0);
    Cluster* c = MakeCluster({m}, wxRect(100, 100, 500, 400));
    canvas->model->Select(m);
    canvas->model->Select(c);
    canvas->model->DeleteSelection();
    EXPECT_TRUE(canvas->model->clusters.empty());
    EXPECT_TRUE(canvas->model->selection.empty());
}

// One arrow leaves a and the other arrives at it, so both directions are covered.
TEST_F(CanvasTest, DeletingAShapeDeletesItsArrows)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(500, 100), 0);
    Shape* c = canvas->model->AddRectangle(wxPoint(100, 500), 0);
    Connect(a, b);
    Connect(c, a);
    ASSERT_EQ(a->arrows.size(), 2u);
    canvas->DeleteShape(a);
    EXPECT_TRUE(canvas->model->arrows.empty());
    EXPECT_TRUE(b->arrows.empty());
    EXPECT_TRUE(c->arrows.empty());
}

TEST_F(CanvasTest, DeleteToolOnArrowAndClusterMember)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* m = canvas->model->AddRectangle(wxPoint(600, 300), 0);
    Shape* m2 = canvas->model->AddRectangle(wxPoint(600, 500), 0);
    Cluster* c = MakeCluster({m, m2}, wxRect(450, 150, 400, 500));
    Arrow* arrow = Connect(a, m);
    // Selected first, so that deleting the arrow also has to drop it from the selection.
    canvas->model->Select(arrow);
    canvas->DeleteShape(arrow);
    EXPECT_TRUE(canvas->model->arrows.empty());
    EXPECT_TRUE(a->arrows.empty());
    EXPECT_TRUE(m->arrows.empty());
    EXPECT_TRUE(canvas->model->selection.empty());

    canvas->DeleteShape(m);
    // Deleting a member takes it out of the cluster but leaves the cluster standing with the rest.
    EXPECT_EQ(c->members, (std::vector<Shape*>{m2}));

    canvas->DeleteShape(c);
    EXPECT_TRUE(canvas->model->clusters.empty());
}

TEST_F(CanvasTest, DestroyingTheCanvasDestroysEveryArrowOnce)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(500, 100), 0);
    Shape* m = canvas->model->AddRectangle(wxPoint(900, 300), 0);
    Cluster* c = MakeCluster({m}, wxRect(800, 200, 300, 300));
    Connect(a, b);
    Connect(b, a, 2);
    Connect(a, m);
    Connect(c, b);
    Connect(a, c, 4);
    // The selection and activeShape still point at elements when the canvas goes, one of them a
    // cluster's member, so teardown has to cope with pointers that nobody cleared.
    canvas->model->Select(m);
    canvas->model->Select(a);
    canvas->activeShape = b;
    // The sanitizer turns a double delete or a stale pointer into a failure.
    canvas->Destroy();
    testsupport::Pump(10);
}

TEST_F(CanvasTest, ArrowsBetweenAClusterAndItsOwnMembersGoWithTheCluster)
{
    // The cluster goes by every route that deletes it; an arrow from the cluster to its own
    // member (both ways) and one between two members must each be deleted exactly once.
    enum Route { CloseCanvas, DeleteTool, Selection, Undone, DeletedOutright };
    for (Route route : {CloseCanvas, DeleteTool, Selection, Undone, DeletedOutright}) {
        SCOPED_TRACE(route);
        // Every round ends with the canvas destroyed and the pointer null, so each one after the
        // first needs a new canvas on the same host.
        if (!canvas) {
            canvas = new VorlentCanvas(host);
            host->Layout();
        }
        Shape* m = canvas->model->AddRectangle(wxPoint(300, 300), 0);
        Shape* m2 = canvas->model->AddRectangle(wxPoint(300, 600), 0);
        Shape* outside = canvas->model->AddRectangle(wxPoint(1200, 300), 0);
        Cluster* c = MakeCluster({m, m2}, wxRect(100, 100, 600, 700));
        // The cluster is one end of this arrow and holds the other end as its member, so deleting
        // the cluster comes upon the arrow from both sides.
        Connect(c, m);
        Connect(m2, c, 2);
        Connect(m, m2, 4);
        // The outside shape outlives the cluster and must lose this arrow from its list.
        Connect(outside, c);
        switch (route) {
        case CloseCanvas:
            canvas->Destroy();
            testsupport::Pump(10);
            canvas = nullptr;
            // Goes on to the next route, skipping the checks below, which would read a model that
            // went with the canvas.
            continue;
        case DeleteTool:
            canvas->DeleteShape(c);
            break;
        case Selection:
            canvas->model->Select(c);
            canvas->model->DeleteSelection();
            break;
        case Undone:
            canvas->SaveUndoState();
            canvas->DeleteShape(c);
            canvas->Undo();
            canvas->Undo();
            break;
        case DeletedOutright:
            // Whoever deletes a cluster directly, already marked as going.
            canvas->model->clusters.remove(c);
            // The mark has to be set before the delete, since afterwards c is freed memory; the
            // model's list has already let go of it.
            c->deleting = true;
            delete c;
            break;
        }
        // Undo is there to bring elements back, so empty lists are expected only of the other
        // routes.
        if (route != Undone) {
            EXPECT_TRUE(canvas->model->clusters.empty());
            EXPECT_TRUE(canvas->model->arrows.empty());
            EXPECT_TRUE(outside->arrows.empty());
        }
        // Closing the canvas after the deletion too lets a pointer left behind by the route show
        // up during teardown.
        canvas->Destroy();
        testsupport::Pump(10);
        canvas = nullptr;
    }
}

TEST_F(CanvasTest, HiddenStairsArrowIsDeletedWithItsShape)
{
    // Centres under 20 pixels apart: the stairs arrow has no route and is hidden from the start,
    // but it is still the shapes' arrow.
    Shape* a = canvas->model->AddRectangle(wxPoint(300, 300), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(310, 310), 0);
    Arrow* arrow = Connect(a, b, 2);
    // The centres are 10 pixels apart each way, about 14 in a straight line. Were the arrow not
    // hidden, the rest would test an ordinary one.
    ASSERT_TRUE(arrow->hidden);
    EXPECT_EQ(a->arrows, (std::vector<Arrow*>{arrow}));
    EXPECT_EQ(b->arrows, (std::vector<Arrow*>{arrow}));
    canvas->DeleteShape(a);
    EXPECT_TRUE(canvas->model->arrows.empty());
    EXPECT_TRUE(b->arrows.empty());
}

TEST_F(CanvasTest, ColourSettersRecolourTheSelectionOnly)
{
    Shape* a = canvas->model->AddRectangle(wxPoint(100, 100), 0);
    Shape* b = canvas->model->AddRectangle(wxPoint(500, 100), 0);
    canvas->model->Select(a);
    // Adding shapes has set the flag, so it is cleared here to let the last check see the effect
    // of the setters alone.
    canvas->model->modified = false;
    canvas->model->SetShapeColour(*wxRED);
    canvas->model->SetTextColour(*wxBLUE);
    EXPECT_EQ(a->fillColor, *wxRED);
    EXPECT_EQ(a->textColor, *wxBLUE);
    // The default colour is red by now, but b keeps the one it was created with.
    EXPECT_EQ(b->fillColor, wxColour(0, 255, 255));
    EXPECT_EQ(canvas->model->defaults.shapeColour, *wxRED);
    EXPECT_FALSE(canvas->model->modified);
}

// The canvas is not scrolled, so at zoom 1 both kinds of point are equal. At zoom 2 a device point
// is halved to get the logical one, (100, 60) to (50, 30), and ToDevice doubles it back.
TEST_F(CanvasTest, LogicalAndDevicePointsFollowScrollAndZoom)
{
    EXPECT_EQ(canvas->ToLogical(wxPoint(10, 20)), wxPoint(10, 20));
    canvas->view.zoom = 2.0;
    EXPECT_EQ(canvas->ToLogical(wxPoint(100, 60)), wxPoint(50, 30));
    EXPECT_EQ(canvas->ToDevice(wxPoint(50, 30)), wxPoint(100, 60));
}

TEST_F(CanvasTest, ToolCursorsAreBuilt)
{
    // CursorCount ends the enumeration, so a cursor added before it is checked without a change
    // here.
    for (int i = 0; i < CursorCount; ++i)
        EXPECT_TRUE(canvas->GetCanvasCursor(static_cast<CanvasCursor>(i)).IsOk()) << i;
    canvas->SetMode(ID_TOOL_HEXAGON);
    EXPECT_EQ(canvas->mode, ID_TOOL_HEXAGON);
}
