// Operations on a model that ask the user nothing: they are called with values and say how they
// went, so no dialog may open here (the test run fails on any).
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "canvas/VorlentCanvas.h"
#include "document/Alignment.h"
#include "shapes/Arrow.h"
#include "shapes/Cluster.h"

// Checks model operations by their return values and by the state they leave in shapes and
// clusters. Alignment runs on bare shapes without a canvas, while the other tests share a fixture
// whose canvas holds the shapes, clusters, arrows, selection and undo history. Those tests build a
// small model, call an operation on the canvas and then read its lists and the shapes' own fields.
// Where a cluster is involved, both sides of the membership matter: the cluster's member list and
// the shape's link back to it.
TEST(Alignment, EveryEdgeLinesUpOnTheFirstShape)
{
    // Expected rectangles follow from the two set in the loop. Centres use integer division of the
    // size difference: x = 100 + (20 - 11) / 2 = 104 and y = 200 + (30 - 5) / 2 = 212. Far edges
    // subtract the moved shape's size: 100 + 20 - 11 = 109 and 200 + 30 - 5 = 225. The other
    // coordinate and the size stay as they were.
    struct Case {
        AlignEdge edge;
        wxRect moved;
    } cases[] = {
        {AlignEdge::Left, wxRect(100, 9, 11, 5)},
        {AlignEdge::HorizontalCentre, wxRect(104, 9, 11, 5)},
        {AlignEdge::Right, wxRect(109, 9, 11, 5)},
        {AlignEdge::Top, wxRect(7, 200, 11, 5)},
        {AlignEdge::VerticalCentre, wxRect(7, 212, 11, 5)},
        {AlignEdge::Bottom, wxRect(7, 225, 11, 5)},
    };
    for (const Case& c : cases) {
        Shape reference(wxPoint(0, 0), 0, nullptr), other(wxPoint(0, 0), 0, nullptr);
        reference.rect = wxRect(100, 200, 20, 30);
        other.rect = wxRect(7, 9, 11, 5);
        // The reference is listed twice on purpose: a repeated first shape must neither move nor
        // upset the result.
        EXPECT_TRUE(AlignShapes({&reference, &other, &reference}, c.edge));
        EXPECT_EQ(other.rect, c.moved) << static_cast<int>(c.edge);
        EXPECT_EQ(reference.rect, wxRect(100, 200, 20, 30));
        // Already in line: nothing moves a second time.
        EXPECT_FALSE(AlignShapes({&reference, &other}, c.edge));
    }
    Shape alone(wxPoint(0, 0), 0, nullptr);
    // One shape has nothing to line up with, so the call reports no change.
    EXPECT_FALSE(AlignShapes({&alone}, AlignEdge::Left));
}

class Operations : public CanvasOnHost {};

TEST_F(Operations, CollapsingAndExpandingEveryCluster)
{
    Shape* m = canvas->AddHexagon(wxPoint(300, 300));
    auto* c = static_cast<Cluster*>(canvas->MakeElement("CLUSTER", wxPoint(300, 300), 3));
    c->rect = wxRect(100, 100, 400, 400);
    canvas->MoveIntoCluster(m, c);
    canvas->AppendElement(c);

    EXPECT_TRUE(CollapseAllClusters(*canvas));
    EXPECT_FALSE(c->IsExpanded);
    EXPECT_FALSE(m->IsVisible);
    // Collapsing halves the 400 by 400 cluster about its centre (300, 300), hence the corner at
    // (200, 200).
    EXPECT_EQ(c->rect, wxRect(200, 200, 200, 200));
    // False means that no cluster was left to collapse.
    EXPECT_FALSE(CollapseAllClusters(*canvas));
    EXPECT_TRUE(ExpandAllClusters(*canvas));
    EXPECT_TRUE(m->IsVisible);
    // Expanding must restore the exact rectangle from before the collapse.
    EXPECT_EQ(c->rect, wxRect(100, 100, 400, 400));
}

TEST_F(Operations, GroupingSaysWhyItCouldNotWithoutAsking)
{
    EXPECT_EQ(canvas->ArrangeSelection().outcome, GroupOutcome::NothingSelected);
    Shape* hex = canvas->AddHexagon(wxPoint(200, 200));
    Shape* circle = canvas->AddCircle(wxPoint(600, 200));
    canvas->Select(hex);
    canvas->Select(circle);
    EXPECT_EQ(canvas->ArrangeSelection().outcome, GroupOutcome::MixedKinds);
    // Starts as a value the call must not leave, so the check below proves that the refusal was
    // written.
    GroupOutcome outcome = GroupOutcome::Arranged;
    EXPECT_EQ(canvas->ClusterSelection(2, &outcome), nullptr);
    EXPECT_EQ(outcome, GroupOutcome::MixedKinds);
    // A refused grouping must leave no half-made cluster behind.
    EXPECT_TRUE(canvas->clusters.empty());
}

TEST_F(Operations, AClusterIsMadeWithoutAskingItsTitle)
{
    Shape* a = canvas->AddHexagon(wxPoint(200, 200));
    Shape* b = canvas->AddHexagon(wxPoint(600, 200));
    canvas->Select(a);
    canvas->Select(b);
    Cluster* c = canvas->ClusterSelection(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->canvas, canvas);
    EXPECT_EQ(c->fillColor, canvas->clusterColour);
    EXPECT_EQ(c->members, (std::vector<Shape*>{a, b}));
    // Members leave the canvas's own list, so a shape is never held in both places.
    EXPECT_TRUE(canvas->shapes.empty());
    const wxRect before = c->rect;
    canvas->TitleCluster(c, "");
    // An empty title needs no room, so the rectangle stays; a real one moves the top edge up by
    // 20.
    EXPECT_EQ(c->rect, before);
    canvas->TitleCluster(c, "Plan");
    EXPECT_EQ(c->text, "Plan");
    EXPECT_EQ(c->rect.y, before.y - 20);
}

TEST_F(Operations, DeletingAClusterIsOneUndoStep)
{
    Shape* a = canvas->AddHexagon(wxPoint(200, 200));
    Shape* b = canvas->AddHexagon(wxPoint(600, 200));
    Shape* outside = canvas->AddCircle(wxPoint(900, 700));
    canvas->Select(a);
    canvas->Select(b);
    Cluster* c = canvas->ClusterSelection(3);
    ASSERT_NE(c, nullptr);
    canvas->AddArrow(outside, c, 1);
    // This arrow joins a member to its own cluster, the other comes from outside; deleting the
    // cluster must remove both.
    canvas->AddArrow(a, c, 1);
    canvas->SaveUndoState();
    // Measured after the save, so any further step pushed by the deletion would show.
    const size_t undoDepth = canvas->undoHistory.undo.size();

    canvas->DeleteShape(c);
    EXPECT_TRUE(canvas->clusters.empty());
    EXPECT_TRUE(canvas->arrows.empty());
    EXPECT_EQ(canvas->undoHistory.undo.size(), undoDepth);
    // One step back gives the whole cluster back, members and arrows with it.
    canvas->Undo();
    // Looks the cluster up again instead of using c, which was deleted above.
    ASSERT_EQ(canvas->clusters.size(), 1u);
    EXPECT_EQ(canvas->clusters.front()->members.size(), 2u);
    EXPECT_EQ(canvas->arrows.size(), 2u);
}

TEST_F(Operations, MembershipHasOneOwner)
{
    Shape* s = canvas->AddHexagon(wxPoint(200, 200));
    auto* first = static_cast<Cluster*>(canvas->MakeElement("CLUSTER", wxPoint(200, 200), 3));
    auto* second = static_cast<Cluster*>(canvas->MakeElement("CLUSTER", wxPoint(200, 200), 3));
    canvas->AppendElement(first);
    canvas->AppendElement(second);
    canvas->MoveIntoCluster(s, first);
    canvas->MoveIntoCluster(s, second);
    // Moving to the second cluster must also remove the shape from the first.
    EXPECT_TRUE(first->members.empty());
    EXPECT_EQ(second->members, std::vector<Shape*>{s});
    EXPECT_EQ(s->cluster, second);
    EXPECT_TRUE(canvas->shapes.empty());
    // A cluster or an arrow never becomes a member.
    canvas->MoveIntoCluster(first, second);
    EXPECT_EQ(second->members.size(), 1u);

    // Hidden by hand, as a collapsed cluster leaves its members; taking the shape out must show it
    // again.
    s->IsVisible = false;
    canvas->TakeOutOfCluster(s);
    EXPECT_TRUE(second->members.empty());
    EXPECT_FALSE(s->IsClustered);
    EXPECT_EQ(s->cluster, nullptr);
    EXPECT_TRUE(s->IsVisible);
    EXPECT_EQ(canvas->shapes.back(), s);
}
